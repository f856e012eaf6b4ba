#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../tests/support/BoxSoup.h"
#include "platform/base/Log.h"
#include "platform/engine/Engine.h"
#include "platform/internal/EngineSide.h"
#include "platform/navigation/NavMeshAgent.h"

namespace {

using platform::Vector3;

// 400 x 400 m: a 10 x 10 grid of 30 m blocks with 10 m streets between them,
// two buildings to a block with a 4 m alley between, 200 buildings in all.
constexpr float kCitySize = 400;
constexpr int kBlocks = 10;
constexpr float kBlockPitch = kCitySize / kBlocks;
constexpr float kBlockSize = 30;
constexpr float kAlley = 4;

platform::TriangleSoup City() {
  platform::TriangleSoup soup;
  testing_support::AddGround(soup, kCitySize);
  for (int bx = 0; bx < kBlocks; ++bx) {
    for (int bz = 0; bz < kBlocks; ++bz) {
      const float cx = -kCitySize / 2 + kBlockPitch * (bx + 0.5f);
      const float cz = -kCitySize / 2 + kBlockPitch * (bz + 0.5f);
      const float width = (kBlockSize - kAlley) / 2;
      for (int side : {-1, 1}) {
        const float height = 6.0f + static_cast<float>((bx * 7 + bz * 13 + side * 5 + 20) % 25);
        testing_support::AddBox(soup, {cx + side * (width + kAlley) / 2, height / 2, cz},
                                {width, height, kBlockSize});
      }
    }
  }
  return soup;
}

// Bench output stays readable without a bake line per iteration.
class QuietLog {
 public:
  QuietLog() : previous_(platform::Log::SetSink([](std::string_view) {})) {}
  ~QuietLog() { platform::Log::SetSink(previous_); }

 private:
  platform::Log::Sink previous_;
};

platform::EngineSettings BenchSettings() {
  return {{}, std::filesystem::temp_directory_path() / "sniper-bench", 1, {}};
}

void BM_NavigationBakeCity(benchmark::State& state) {
  QuietLog quiet;
  platform::Engine engine(BenchSettings());
  const platform::TriangleSoup city = City();
  for (auto _ : state) {
    engine.navigation().ClearCache();
    benchmark::DoNotOptimize(engine.navigation().Bake(city));
  }
  state.counters["triangles"] = static_cast<double>(city.indices.size() / 3);
}
BENCHMARK(BM_NavigationBakeCity)->Unit(benchmark::kMillisecond)->UseRealTime();

// The restart case: the same city again comes from the cache.
void BM_NavigationBakeCityCached(benchmark::State& state) {
  QuietLog quiet;
  platform::Engine engine(BenchSettings());
  const platform::TriangleSoup city = City();
  const platform::TriangleSoup empty;
  engine.navigation().Bake(city);
  for (auto _ : state) {
    engine.navigation().Bake(empty);
    benchmark::DoNotOptimize(engine.navigation().Bake(city));
  }
}
BENCHMARK(BM_NavigationBakeCityCached)->Unit(benchmark::kMicrosecond);

void BM_NavigationPathQuery(benchmark::State& state) {
  QuietLog quiet;
  platform::Engine engine(BenchSettings());
  engine.navigation().Bake(City());
  std::vector<Vector3> corners;
  const Vector3 from{-197.5f, 0, -197.5f}, to{197.5f, 0, 197.5f};
  for (auto _ : state) {
    benchmark::DoNotOptimize(engine.navigation().CalculatePath(from, to, corners));
  }
  state.counters["corners"] = static_cast<double>(corners.size());
}
BENCHMARK(BM_NavigationPathQuery)->Unit(benchmark::kMicrosecond);

// A frame with a full crowd walking the streets between far corners.
void BM_NavigationCrowdFrame(benchmark::State& state) {
  QuietLog quiet;
  platform::Engine engine(BenchSettings());
  engine.navigation().Bake(City());
  std::vector<platform::NavMeshAgent*> agents;
  for (int i = 0; i < platform::Navigation::kMaxAgents; ++i) {
    // Street crossings, each agent sent to the opposite one; a second agent
    // on a crossing stands 2 m along the street.
    constexpr int kCrossings = kBlocks - 1;
    const float x = -kCitySize / 2 + kBlockPitch * static_cast<float>(1 + i % kCrossings);
    const float z =
        -kCitySize / 2 + kBlockPitch * static_cast<float>(1 + i / kCrossings % kCrossings);
    const float offset = 2.0f * static_cast<float>(i / (kCrossings * kCrossings));
    platform::GameObject& object = engine.CreateObject("Agent" + std::to_string(i));
    object.transform().SetPosition({x + offset, 0, z});
    auto& agent = object.AddComponent<platform::NavMeshAgent>();
    agent.SetDestination({-x, 0, -z});
    agents.push_back(&agent);
  }
  for (int frame = 0; frame < 30; ++frame) engine.RunFrame(1.0 / 60.0);
  for (auto _ : state) engine.navigation().Update(1.0f / 60.0f, platform::EngineSide{});
  int onMesh = 0;
  for (const platform::NavMeshAgent* agent : agents) onMesh += agent->isOnNavMesh() ? 1 : 0;
  state.counters["agents"] = onMesh;
}
BENCHMARK(BM_NavigationCrowdFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
