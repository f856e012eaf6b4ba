#include <benchmark/benchmark.h>

#include <random>
#include <string_view>

#include "BenchEngine.h"
#include "bulletcam/AS_Bullet.h"
#include "bulletcam/bulletRayHit.h"
#include "bulletcam/follow.h"
#include "platform/base/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "scenes/BulletCamPart.h"
#include "scenes/FigurePart.h"
#include "scenes/RiflePart.h"
#include "weapon/Gun.h"

namespace {

using platform::GameObject;
using platform::Vector3;

// One frame at time scale 1 is one physics step.
constexpr double kStep = 0.02;
constexpr float kFieldHalf = 200.0f;

// A 400 x 400 m field of N crates up to 4 m high, and, when asked for, a
// followed bullet crossing it at 2 m with its probes on: its sweeps and
// look-aheads meet crates all the way (the tag filter lets it fly on), and
// its probes, put back into follow mode each step, cast their long ray each
// step as a bullet that lost its target would.
struct CrateField {
  CrateField(int crates, bool withBullet) : engine(BenchEngineSettings()) {
    std::mt19937 random(42);
    std::uniform_real_distribution<float> across(-kFieldHalf, kFieldHalf), size(0.5f, 4.0f);
    for (int i = 0; i < crates; ++i) {
      GameObject& crate = engine.CreateObject("Crate");
      crate.SetTag("Crate");
      const float height = size(random);
      crate.transform().SetPosition({across(random), height / 2, across(random)});
      crate.AddComponent<platform::BoxCollider>().SetSize({size(random), height, size(random)});
    }
    bullet = &engine.activeScene().CreateTemplate("Bullet");
    bullet->AddComponent<platform::Rigidbody>().SetUseGravity(false);
    auto& flight = bullet->AddComponent<bulletcam::AS_Bullet>();
    flight.SetEnabled(false);
    flight.MuzzleVelocity = 50.0f;
    flight.LifeTime = 1000;
    flight.IgnoreTag = {"Player", "Crate"};
    bullet->AddComponent<bulletcam::bulletRayHit>();
    engine.RunFrame(kStep);
    if (withBullet) Launch();
  }

  void Launch() {
    if (flying) engine.RemoveNow(*flying);
    flying = &engine.Instantiate(*bullet, {-kFieldHalf, 2.0f, 0.0f},
                                 platform::Quaternion::LookRotation(Vector3::Right()));
    flying->GetComponent<bulletcam::AS_Bullet>()->SetEnabled(true);
  }

  void Step() {
    bulletcam::follow::followChk = true;
    engine.RunFrame(kStep);
  }

  platform::Engine engine;
  GameObject* bullet = nullptr;
  GameObject* flying = nullptr;
};

void BulletStep(benchmark::State& state, bool withBullet) {
  CrateField field(static_cast<int>(state.range(0)), withBullet);
  for (auto _ : state) {
    if (withBullet && field.flying->transform().position().x > kFieldHalf) {
      state.PauseTiming();
      field.Launch();
      state.ResumeTiming();
    }
    field.Step();
  }
  state.SetItemsProcessed(state.iterations());
}

// A physics-step frame of the field with a bullet in flight; subtract the
// baseline of the same field without one for the bullet's own share.
void BM_BulletStepInCrateField(benchmark::State& state) {
  BulletStep(state, true);
}
void BM_BulletStepBaselineCrateField(benchmark::State& state) {
  BulletStep(state, false);
}
BENCHMARK(BM_BulletStepInCrateField)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_BulletStepBaselineCrateField)->Arg(100)->Arg(1000)->Arg(10000);

// The rifle test scene during followed shots: rifle, bullet camera and a
// figure 150 m down the aim, a new followed shot whenever the last bullet is
// gone, each frame 1/60 s of real time.
void BM_FollowedShotFrame(benchmark::State& state) {
  // The show's log lines would drown the report.
  const platform::Log::Sink previous = platform::Log::SetSink([](std::string_view) {});
  platform::Engine engine(BenchEngineSettings());
  platform::Scene& scene = engine.activeScene();
  scenes::RiflePart rifle = scenes::BuildRiflePart(scene);
  scenes::BuildBulletCamPart(scene, rifle);
  scenes::BuildFigurePart(scene, "Figure", {0.0f, -scenes::FigurePart::kHeadHeight, 150.0f});
  rifle.look->SetEnabled(false);
  rifle.gun->SemiAuto = true;
  rifle.gun->FireRate = 0.0f;
  constexpr double kFrame = 1.0 / 60.0;
  engine.RunFrame(kFrame);
  std::int64_t shots = 0, followed = 0;
  for (auto _ : state) {
    if (!rifle.gun->bullet) {
      rifle.gun->Shoot();
      ++shots;
      followed += bulletcam::follow::followChk;
    }
    engine.RunFrame(kFrame);
  }
  state.counters["framesPerShot"] =
      static_cast<double>(state.iterations()) / static_cast<double>(shots > 0 ? shots : 1);
  state.counters["followedShare"] =
      static_cast<double>(followed) / static_cast<double>(shots > 0 ? shots : 1);
  state.SetItemsProcessed(state.iterations());
  platform::Log::SetSink(previous);
}
BENCHMARK(BM_FollowedShotFrame);

}  // namespace
