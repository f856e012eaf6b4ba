#include <SDL.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "platform/backends/sdl/SdlInput.h"
#include "platform/backends/sdl/SdlInputInternal.h"
#include "platform/base/Screen.h"
#include "platform/input/Input.h"
#include "platform/internal/EngineSide.h"
#include "platform/scene/Time.h"

namespace {

// The events input reads; the fuzzer picks one by the first byte of each record.
constexpr Uint32 kTypes[] = {
    SDL_KEYDOWN,
    SDL_KEYUP,
    SDL_MOUSEMOTION,
    SDL_MOUSEBUTTONDOWN,
    SDL_MOUSEBUTTONUP,
    SDL_MOUSEWHEEL,
    SDL_WINDOWEVENT,
    SDL_APP_WILLENTERBACKGROUND,
    SDL_CONTROLLERAXISMOTION,
    SDL_CONTROLLERBUTTONDOWN,
    SDL_CONTROLLERBUTTONUP,
    SDL_CONTROLLERDEVICEREMOVED,
    SDL_FINGERDOWN,
    SDL_FINGERMOTION,
    SDL_FINGERUP,
};
constexpr std::size_t kRecord = 1 + sizeof(SDL_Event) - sizeof(Uint32);
constexpr int kEventsPerFrame = 6;

void CheckAxis(const platform::Input& input, const char* name, float limit) {
  const float value = input.GetAxis(name);
  if (!std::isfinite(value) || std::fabs(value) > limit) std::abort();
}

// What the game reads must stay in range whatever the devices sent.
void Check(const platform::Input& input, const platform::Screen& screen) {
  CheckAxis(input, "Horizontal", 1);
  CheckAxis(input, "Vertical", 1);
  CheckAxis(input, "Mouse X", HUGE_VALF);
  CheckAxis(input, "Mouse Y", HUGE_VALF);
  CheckAxis(input, "Mouse ScrollWheel", 1e4f);
  if (input.touchCount() > 20) std::abort();
  for (const platform::Touch& touch : input.touches()) {
    if (!(touch.position.x >= 0 && touch.position.x <= static_cast<float>(screen.width()) &&
          touch.position.y >= 0 && touch.position.y <= static_cast<float>(screen.height()))) {
      std::abort();
    }
    if (touch.fingerId < 0 || touch.fingerId >= 20) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Held for the whole run, so that each input's SdlInput only counts a reference
  // instead of scanning for controllers again.
  static const bool controllers = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  (void)controllers;
  platform::Time time;
  platform::Screen screen;
  platform::Input input;
  platform::SdlInput sdl(input, screen);
  int events = 0;
  for (std::size_t at = 0; at + kRecord <= size; at += kRecord) {
    SDL_Event event;
    event.type = kTypes[data[at] % std::size(kTypes)];
    std::memcpy(reinterpret_cast<Uint8*>(&event) + sizeof(Uint32), data + at + 1, kRecord - 1);
    if (event.type == SDL_KEYDOWN || event.type == SDL_KEYUP) {
      // SDL only ever sends scancodes of its enumeration.
      int code;
      std::memcpy(&code, &event.key.keysym.scancode, sizeof code);
      event.key.keysym.scancode = static_cast<SDL_Scancode>(
          static_cast<unsigned>(code) % static_cast<unsigned>(SDL_NUM_SCANCODES));
    }
    platform::SdlInputEvents::Handle(sdl, event);
    if (++events % kEventsPerFrame == 0) {
      time.BeginFrame(1.0 / 60.0, platform::EngineSide{});
      input.Sample(time, platform::EngineSide{});
      Check(input, screen);
    }
  }
  time.BeginFrame(1.0 / 60.0, platform::EngineSide{});
  input.Sample(time, platform::EngineSide{});
  Check(input, screen);
  return 0;
}
