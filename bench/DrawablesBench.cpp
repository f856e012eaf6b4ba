#include <benchmark/benchmark.h>

#include <filesystem>

#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "scenes/ProceduralTextures.h"

namespace {

platform::EngineSettings Settings() {
  return {{}, std::filesystem::temp_directory_path() / "sniper-bench", 1, {}};
}

// A frame of rain: one system holding `range` live particles, emitting as many as expire.
void BM_ParticleFrame(benchmark::State& state) {
  platform::Engine engine(Settings());
  auto& rain = engine.CreateObject("Rain").AddComponent<platform::ParticleSystem>();
  rain.maxParticles = static_cast<int>(state.range(0));
  rain.startLifetime = 2.0f;
  rain.emissionRate = static_cast<float>(state.range(0)) / 2.0f;
  rain.gravityModifier = 1.0f;
  for (int frame = 0; frame < 180; ++frame) engine.RunFrame(1.0 / 60.0);  // fill up
  for (auto _ : state) engine.RunFrame(1.0 / 60.0);
  state.SetItemsProcessed(state.iterations() * rain.particleCount());
}
BENCHMARK(BM_ParticleFrame)->Arg(1000)->Arg(20000);

// Aiming and overlays convert a point each frame or more.
void BM_WorldToScreenPoint(benchmark::State& state) {
  platform::Engine engine(Settings());
  auto& camera = engine.CreateObject("View").AddComponent<platform::Camera>();
  camera.transform().SetEulerAngles({-5, 30, 0});
  platform::Vector3 point(10, 3, 40);
  for (auto _ : state) {
    benchmark::DoNotOptimize(camera.WorldToScreenPoint(point));
    point.x += 1e-3f;
  }
}
BENCHMARK(BM_WorldToScreenPoint);

// Scene building makes a city's worth of these.
void BM_SphereMesh(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(platform::MeshFactory::Sphere(1.0f, static_cast<int>(state.range(0))));
  }
}
BENCHMARK(BM_SphereMesh)->Arg(24)->Arg(64);

void BM_BrickFacadeTexture(benchmark::State& state) {
  auto side = static_cast<int>(state.range(0));
  for (auto _ : state) {
    benchmark::DoNotOptimize(scenes::ProceduralTextures::BrickFacade(1, side, side));
  }
  state.SetItemsProcessed(state.iterations() * side * side);
}
BENCHMARK(BM_BrickFacadeTexture)->Arg(512)->Unit(benchmark::kMillisecond);

// Unloading a city: every renderer leaves the draw list.
void BM_UnlistRenderers(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto engine = std::make_unique<platform::Engine>(Settings());
    for (int64_t i = 0; i < state.range(0); ++i) {
      engine->CreateObject("Building").AddComponent<platform::MeshRenderer>();
    }
    state.ResumeTiming();
    engine.reset();
  }
}
BENCHMARK(BM_UnlistRenderers)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
