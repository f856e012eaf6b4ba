#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

#include "BenchEngine.h"
#include "platform/input/InputScript.h"
#include "platform/internal/EngineSide.h"

namespace {

// Objects that each restart a look and a move tween every frame, as the gun
// inspection camera does, then one tween step.
void BM_TweenRestartEveryFrame(benchmark::State& state) {
  platform::Engine engine(BenchEngineSettings());
  std::vector<platform::Transform*> transforms;
  for (int i = 0; i < state.range(0); ++i) {
    transforms.push_back(&engine.CreateObject("Camera").transform());
  }
  platform::TweenSystem& tweens = engine.tweens();
  for (auto _ : state) {
    for (platform::Transform* transform : transforms) {
      tweens.LookAt(*transform, {0, 0, 10}, 2.0f);
      tweens.MoveTo(*transform, {4, 0, 0}, 2.0f);
    }
    tweens.Update(1.0f / 60.0f, platform::EngineSide{});
  }
  state.SetItemsProcessed(state.iterations() * state.range(0) * 2);
}
BENCHMARK(BM_TweenRestartEveryFrame)->Arg(1)->Arg(100)->Arg(1000);

// Parsing a script at the line limit.
void BM_InputScriptParse(benchmark::State& state) {
  std::string text;
  for (std::size_t i = 0; i < platform::InputScript::kMaxLines; ++i) {
    text += std::to_string(i * 0.01) + (i % 2 ? " move Mouse X 2.5\n" : " hold Fire1 0.005\n");
  }
  for (auto _ : state) {
    auto script = platform::InputScript::Parse(text, nullptr);
    benchmark::DoNotOptimize(script);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_InputScriptParse)->Unit(benchmark::kMillisecond);

}  // namespace
