#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "BenchEngine.h"
#include "platform/animation/Animation.h"
#include "platform/internal/EngineSide.h"

namespace {

using platform::AnimatedProperty;
using platform::AnimationClip;
using platform::AnimationCurve;

// A walk-like clip: three limbs, each swinging about X and bobbing in Y, five keys a curve.
std::shared_ptr<const AnimationClip> LimbClip(std::string name, float amplitude) {
  auto clip = std::make_shared<AnimationClip>(std::move(name));
  for (const char* limb : {"Body/ArmL", "Body/ArmR", "Body/Head"}) {
    clip->SetCurve(
        limb, AnimatedProperty::LocalEulerAnglesX,
        AnimationCurve({{0, 0}, {0.25f, amplitude}, {0.5f, 0}, {0.75f, -amplitude}, {1, 0}},
                       AnimationCurve::Interpolation::Smooth));
    clip->SetCurve(limb, AnimatedProperty::LocalPositionY,
                   AnimationCurve({{0, 0}, {0.5f, 0.05f}, {1, 0}}));
  }
  clip->SetWrapMode(platform::WrapMode::Loop);
  return clip;
}

// One frame of the animation pass over N figures, each playing a looping
// clip on three limbs (six curves); with `fading`, every figure is halfway
// through a cross-fade, so two clips blend.
void BM_AnimationPass(benchmark::State& state) {
  platform::Engine engine(BenchEngineSettings());
  const auto walk = LimbClip("walk", 30);
  const auto run = LimbClip("run", 60);
  const bool fading = state.range(1) != 0;
  for (int64_t i = 0; i < state.range(0); ++i) {
    platform::GameObject& figure = engine.CreateObject("Figure");
    platform::Scene& scene = engine.activeScene();
    platform::GameObject& body = scene.CreateObject("Body", &figure.transform());
    for (const char* limb : {"ArmL", "ArmR", "Head"}) scene.CreateObject(limb, &body.transform());
    auto& animation = figure.AddComponent<platform::Animation>();
    animation.AddClip(walk, "walk");
    animation.AddClip(run, "run");
    animation.Play("walk");
    // Such a long fade never finishes while the benchmark runs.
    if (fading) animation.CrossFade("run", 1e6f);
  }
  engine.RunFrame(1.0 / 60.0);
  for (auto _ : state) engine.animations().Update(1.0f / 60.0f, platform::EngineSide{});
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AnimationPass)->Args({100, 0})->Args({1000, 0})->Args({1000, 1});

}  // namespace
