#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "BenchEngine.h"

namespace {

class EmptyUpdate : public platform::Cloneable<EmptyUpdate> {
 public:
  void Update() override {}
};

// A frame of the engine with N components whose per-frame hook does nothing:
// the cost of dispatch itself.
void BM_FrameEmptyHooks(benchmark::State& state) {
  platform::Engine engine(BenchEngineSettings());
  for (int64_t i = 0; i < state.range(0); ++i) {
    engine.CreateObject("Object").AddComponent<EmptyUpdate>();
  }
  engine.RunFrame(1.0 / 60.0);  // first frame runs the Starts
  for (auto _ : state) engine.RunFrame(1.0 / 60.0);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameEmptyHooks)->Arg(100)->Arg(10000);

// The floor to compare with: the same number of virtual calls in a plain loop.
struct Hook {
  virtual ~Hook() = default;
  virtual void Update() = 0;
};
struct EmptyHook : Hook {
  void Update() override { benchmark::ClobberMemory(); }
};

void BM_PlainVirtualLoop(benchmark::State& state) {
  std::vector<std::unique_ptr<Hook>> hooks;
  for (int64_t i = 0; i < state.range(0); ++i) hooks.push_back(std::make_unique<EmptyHook>());
  for (auto _ : state) {
    for (auto& hook : hooks) hook->Update();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PlainVirtualLoop)->Arg(10000);

}  // namespace
