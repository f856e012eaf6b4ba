#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "BenchEngine.h"
#include "platform/backends/gl/ClearPresenter.h"
#include "platform/backends/sdl/Window.h"
#include "platform/render/Camera.h"

namespace {

using platform::Window;

// Hidden windows on SDL's offscreen (EGL) driver: Mesa's software renderer, no display.
std::unique_ptr<Window> OpenWindow(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  Window::Settings settings;
  settings.hidden = true;
  settings.vsync = false;
  settings.contextKind =
      state.range(0) == 0 ? Window::ContextKind::DesktopCore33 : Window::ContextKind::Gles30;
  std::string error;
  std::unique_ptr<Window> window = Window::Create(settings, &error);
  if (!window) state.SkipWithError(error.c_str());
  return window;
}

// glFinish, so that a frame counts only once the software renderer has filled it.
void Finish(Window& window) {
  reinterpret_cast<void (*)()>(window.glLoader()("glFinish"))();
}

platform::Engine& EngineWithCamera(platform::Engine& engine) {
  platform::GameObject& object = engine.CreateObject("Camera");
  object.SetTag("MainCamera");
  object.AddComponent<platform::Camera>().SetBackgroundColor({0.3f, 0.5f, 0.8f});
  return engine;
}

// From nothing to a cleared, finished 1280 x 720 frame: video start, window,
// context, the presenter's calls, one frame; then all of it torn down.
void BM_WindowToFirstFrame(benchmark::State& state) {
  platform::Engine engine(BenchEngineSettings());
  EngineWithCamera(engine);
  for (auto _ : state) {
    std::unique_ptr<Window> window = OpenWindow(state);
    if (!window) return;
    platform::ClearPresenter presenter(*window);
    presenter.Present(engine.presentFrame());
    Finish(*window);
    window->SwapBuffers();
  }
}
BENCHMARK(BM_WindowToFirstFrame)->ArgName("gles")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One frame of the loop's fixed cost at 1280 x 720: pump, clear, swap.
void BM_WindowClearedFrame(benchmark::State& state) {
  std::unique_ptr<Window> window = OpenWindow(state);
  if (!window) return;
  platform::Engine engine(BenchEngineSettings());
  EngineWithCamera(engine);
  platform::ClearPresenter presenter(*window);
  for (auto _ : state) {
    window->PumpEvents({});
    presenter.Present(engine.presentFrame());
    window->SwapBuffers();
    Finish(*window);
  }
}
BENCHMARK(BM_WindowClearedFrame)->ArgName("gles")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
