#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "BenchEngine.h"
#include "platform/backends/gl/ScreenPresenter.h"
#include "platform/backends/sdl/Window.h"
#include "scenes/CityPart.h"

namespace {

// The whole city seen from a nest of one district, at 1280 x 720.
void BM_CityFrame(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  platform::Window::Settings settings;
  settings.hidden = true;
  settings.vsync = false;
  std::string error;
  auto window = platform::Window::Create(settings, &error);
  auto presenter = window ? platform::ScreenPresenter::Create(window->glLoader(), window->isGles(), &error)
                          : nullptr;
  if (!presenter) {
    state.SkipWithError("no offscreen GL context");
    return;
  }
  const int district = static_cast<int>(state.range(0));
  platform::EngineSettings engineSettings = BenchEngineSettings();
  engineSettings.scenes.Add("City", [district](platform::Scene& scene) {
    scenes::BuildCityViewScene(scene, district, 2);
  });
  platform::Engine engine(std::move(engineSettings));
  engine.screen().SetSize(settings.width, settings.height);
  engine.SetPresenter(presenter.get());
  engine.LoadSceneNow(0);
  auto frame = [&] {
    engine.RunFrame(1.0 / 60.0);
    benchmark::DoNotOptimize(presenter->Capture(1, 1));  // waits until the frame is drawn
    window->SwapBuffers();
  };
  frame();
  for (auto _ : state) frame();
  engine.SetPresenter(nullptr);
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CityFrame)->DenseRange(0, 3)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
