#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "BenchEngine.h"
#include "platform/backends/gl/ScreenPresenter.h"
#include "platform/backends/sdl/Window.h"
#include "scenes/BuildList.h"

namespace {

// The first level as a player sees it: the city, the rifle and the interface, at 1280 x 720.
struct GameScreen {
  GameScreen() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    platform::Window::Settings settings;
    settings.hidden = true;
    settings.vsync = false;
    std::string error;
    window = platform::Window::Create(settings, &error);
    if (!window) return;
    presenter = platform::ScreenPresenter::Create(window->glLoader(), window->isGles(), &error);
    platform::EngineSettings engineSettings = BenchEngineSettings();
    engineSettings.scenes = scenes::BuildList::Make();
    const std::optional<int> level = engineSettings.scenes.IndexOf("My_Game");
    engine = std::make_unique<platform::Engine>(std::move(engineSettings));
    engine->screen().SetSize(settings.width, settings.height);
    engine->SetPresenter(presenter.get());
    loaded = level && engine->LoadSceneNow(*level);
  }
  ~GameScreen() {
    if (engine) engine->SetPresenter(nullptr);
  }
  bool ready() const { return presenter != nullptr && loaded; }
  // Reading a pixel back waits until the frame is really drawn.
  void DrawFrame() {
    engine->RunFrame(1.0 / 60.0);
    benchmark::DoNotOptimize(presenter->Capture(1, 1));
    window->SwapBuffers();
  }

  std::unique_ptr<platform::Window> window;
  std::unique_ptr<platform::ScreenPresenter> presenter;
  std::unique_ptr<platform::Engine> engine;
  bool loaded = false;
};

void BM_GameFrame(benchmark::State& state) {
  GameScreen screen;
  if (!screen.ready()) {
    state.SkipWithError("no offscreen GL context, or no My_Game scene");
    return;
  }
  screen.DrawFrame();
  for (auto _ : state) screen.DrawFrame();
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_GameFrame)->UseRealTime()->Unit(benchmark::kMillisecond);

// From nothing to the first drawn frame: window, context, renderer, scene, one frame.
void BM_GameFirstFrame(benchmark::State& state) {
  for (auto _ : state) {
    GameScreen screen;
    if (!screen.ready()) {
      state.SkipWithError("no offscreen GL context, or no My_Game scene");
      return;
    }
    screen.DrawFrame();
  }
}
BENCHMARK(BM_GameFirstFrame)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
