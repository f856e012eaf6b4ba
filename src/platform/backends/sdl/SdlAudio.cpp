#include "platform/backends/sdl/SdlAudio.h"

#include <SDL.h>
#include <dlfcn.h>

#include <atomic>
#include <cstring>

#include <fmt/format.h>

#include "platform/audio/AudioMixer.h"
#include "platform/base/Log.h"

namespace platform {
namespace {

constexpr int kPreferredRate = 48000;
// About 11 ms at 48 kHz: short enough for a shot to feel immediate.
constexpr Uint16 kPreferredFrames = 512;

// ALSA's error handler, as alsa/error.h declares it.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int error,
                                  const char* format, ...);

void DropAlsaMessage(const char*, int, const char*, int, const char*, ...) {
}

// ALSA prints its own errors to stderr, ten lines of them where there is no sound
// card, ahead of the game's one line that says why it runs silent. SDL loads the
// library by this name, so the handler set here is the one its ALSA driver uses.
void SilenceAlsaLibrary() {
  static const bool once = [] {
    void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
    if (!alsa) return false;  // no ALSA: nothing to silence
    auto setHandler =
        reinterpret_cast<int (*)(AlsaErrorHandler)>(dlsym(alsa, "snd_lib_error_set_handler"));
    return setHandler && setHandler(DropAlsaMessage) == 0;
  }();
  (void)once;
}

}  // namespace

struct SdlAudio::Device {
  AudioMixer* mixer = nullptr;
  SDL_AudioDeviceID id = 0;
  SDL_AudioSpec obtained{};  // what the device gave
  std::atomic<std::uint64_t> frames{0};

  static void Pull(void* self, Uint8* stream, int bytes) {
    auto& device = *static_cast<Device*>(self);
    const int frames = bytes / static_cast<int>(2 * sizeof(float));
    device.mixer->Render(reinterpret_cast<float*>(stream), frames, device.obtained.freq);
    // A partial frame at the end would otherwise sound as left-over noise.
    const int rendered = frames * static_cast<int>(2 * sizeof(float));
    std::memset(stream + rendered, 0, static_cast<std::size_t>(bytes - rendered));
    device.frames.fetch_add(static_cast<std::uint64_t>(frames), std::memory_order_relaxed);
  }
};

SdlAudio::SdlAudio() = default;

SdlAudio::~SdlAudio() {
  Stop();
}

bool SdlAudio::Start(AudioMixer& mixer, std::string* error) {
  Stop();
  const auto fail = [&](const std::string& reason) {
    Log::Write("Audio: no sound device (" + reason + "); the game runs silent");
    if (error) *error = reason;
    return false;
  };
  SilenceAlsaLibrary();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fail(SDL_GetError());
  auto device = std::make_unique<Device>();
  device->mixer = &mixer;
  SDL_AudioSpec want{};
  want.freq = kPreferredRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = kPreferredFrames;
  want.callback = &Device::Pull;
  want.userdata = device.get();
  // Rate and buffer size may differ (Render resamples); format and channels
  // SDL converts, so the callback always sees float stereo.
  device->id =
      SDL_OpenAudioDevice(nullptr, 0, &want, &device->obtained,
                          SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
  if (device->id == 0) {
    const std::string reason = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return fail(reason);
  }
  device_ = std::move(device);
  SDL_PauseAudioDevice(device_->id, 0);
  Log::Write(fmt::format("Audio: {} at {} Hz, {} frames per buffer", SDL_GetCurrentAudioDriver(),
                         device_->obtained.freq, device_->obtained.samples));
  return true;
}

void SdlAudio::Stop() {
  if (!device_) return;
  // Closing waits for a running callback, so the mixer is free once it returns.
  SDL_CloseAudioDevice(device_->id);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  device_.reset();
}

bool SdlAudio::running() const {
  return device_ != nullptr;
}

int SdlAudio::sampleRate() const {
  return device_ ? device_->obtained.freq : 0;
}

int SdlAudio::bufferFrames() const {
  return device_ ? device_->obtained.samples : 0;
}

std::uint64_t SdlAudio::framesRendered() const {
  return device_ ? device_->frames.load(std::memory_order_relaxed) : 0;
}

}  // namespace platform
