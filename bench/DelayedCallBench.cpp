#include <benchmark/benchmark.h>

#include <filesystem>

#include "BenchEngine.h"

namespace {

constexpr int kPendingCalls = 10000;
constexpr int kComponents = 100;

// Schedules its own operation again each time it runs, after `delay`.
class Ticker : public platform::Cloneable<Ticker> {
 public:
  explicit Ticker(float delay) : delay_(delay) {}
  const platform::ComponentOperations& Operations() const override {
    static const platform::ComponentOperations table{
        platform::ComponentOperations::Op("Tick", &Ticker::Tick)};
    return table;
  }
  void Tick() {
    benchmark::ClobberMemory();
    CallLater("Tick", delay_);
  }

 private:
  float delay_;
};

void RunWithPendingCalls(benchmark::State& state, float delay) {
  platform::Engine engine(BenchEngineSettings());
  platform::GameObject& object = engine.CreateObject("Tickers");
  for (int i = 0; i < kComponents; ++i) {
    auto& ticker = object.AddComponent<Ticker>(delay);
    for (int call = 0; call < kPendingCalls / kComponents; ++call) ticker.CallLater("Tick", delay);
  }
  engine.RunFrame(1.0 / 60.0);
  for (auto _ : state) engine.RunFrame(1.0 / 60.0);
  state.counters["pending"] = static_cast<double>(engine.delayedCalls().size());
}

// A frame in which none of 10,000 pending calls is due.
void BM_FrameDelayedCallsNoneDue(benchmark::State& state) {
  RunWithPendingCalls(state, 1e9f);
}
BENCHMARK(BM_FrameDelayedCallsNoneDue);

// A frame in which all 10,000 are due; each call schedules itself again for
// the next frame, so the figure includes 10,000 re-schedules.
void BM_FrameDelayedCallsAllDue(benchmark::State& state) {
  RunWithPendingCalls(state, 0);
}
BENCHMARK(BM_FrameDelayedCallsAllDue);

}  // namespace
