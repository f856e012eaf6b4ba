#include "app/GameWindowParts.h"

#include <memory>
#include <string>

#include "platform/backends/gl/ClearPresenter.h"
#include "platform/backends/gl/ScreenPresenter.h"
#include "platform/backends/sdl/SdlAudio.h"
#include "platform/backends/sdl/SdlInputListener.h"
#include "platform/backends/sdl/Window.h"
#include "platform/base/Log.h"
#include "platform/engine/Engine.h"

namespace app {

namespace {

std::unique_ptr<platform::Presenter> MakeRenderer(platform::Window& window) {
  std::string error;
  if (auto screen = platform::ScreenPresenter::Create(window.glLoader(), window.isGles(), &error)) {
    return screen;
  }
  // The game stays playable, if plain, on a driver the renderer cannot use.
  platform::Log::Write("Renderer could not start (" + error + "): clearing the screen only");
  return std::make_unique<platform::ClearPresenter>(window);
}

std::unique_ptr<platform::WindowEventListener> MakeInput(platform::Window&,
                                                         platform::Engine& engine) {
  return std::make_unique<platform::SdlInputListener>(engine.input(), engine.screen());
}

std::shared_ptr<void> StartSound(platform::Engine& engine) {
  auto audio = std::make_shared<platform::SdlAudio>();
  if (!audio->Start(engine.audio())) return nullptr;  // logged; the game runs silent
  return audio;
}

}  // namespace

WindowParts GameWindowParts::Make() {
  WindowParts parts;
  parts.presenter = MakeRenderer;
  parts.listeners.push_back(MakeInput);
  parts.audio = StartSound;
  return parts;
}

}  // namespace app
