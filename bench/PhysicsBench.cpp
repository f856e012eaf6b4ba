#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/internal/EngineSide.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"

namespace {

using platform::Vector3;

constexpr float kRayLength = 2000;
constexpr int kRayCount = 1024;

struct Ray {
  Vector3 origin;
  Vector3 direction;
};

platform::EngineSettings Settings() {
  return {{}, std::filesystem::temp_directory_path() / "sniper-bench", 1, {}};
}

// A ground of 400 x 400 m with N static boxes scattered over it, and a fixed,
// seeded mix of rays: half come down onto the ground, half cross the whole field
// low enough to meet boxes.
struct Field {
  explicit Field(int boxes) : engine(Settings()) {
    std::mt19937 random(42);
    std::uniform_real_distribution<float> across(-200, 200), size(1, 8), unit(-1, 1);
    auto& ground = engine.CreateObject("Ground").AddComponent<platform::BoxCollider>();
    ground.SetSize({400, 1, 400});
    ground.transform().SetPosition({0, -0.5f, 0});
    for (int i = 0; i < boxes; ++i) {
      platform::GameObject& object = engine.CreateObject("Box");
      const float height = size(random) * 2;
      object.transform().SetPosition({across(random), height / 2, across(random)});
      object.AddComponent<platform::BoxCollider>().SetSize({size(random), height, size(random)});
    }
    for (int i = 0; i < kRayCount; ++i) {
      if (i % 2 == 0) {
        rays.push_back({{across(random), 30, across(random)},
                        Vector3{unit(random) * 0.5f, -1, unit(random) * 0.5f}.Normalized()});
      } else {
        rays.push_back({{-210, 2 + (unit(random) + 1) * 3, across(random)},
                        Vector3{1, 0, unit(random) * 0.3f}.Normalized()});
      }
    }
  }

  platform::Engine engine;
  std::vector<Ray> rays;
};

Field& FieldOf(int boxes) {
  static std::map<int, std::unique_ptr<Field>> fields;
  auto& field = fields[boxes];
  if (!field) field = std::make_unique<Field>(boxes);
  return *field;
}

btVector3 ToBullet(Vector3 v) {
  return {v.x, v.y, v.z};
}

void BM_RayClosest(benchmark::State& state) {
  Field& field = FieldOf(static_cast<int>(state.range(0)));
  platform::PhysicsWorld& physics = field.engine.physics();
  std::size_t next = 0, hits = 0;
  for (auto _ : state) {
    const Ray& ray = field.rays[next++ % field.rays.size()];
    platform::RaycastHit hit;
    hits += physics.Raycast(ray.origin, ray.direction, hit, kRayLength);
    benchmark::DoNotOptimize(hit);
  }
  state.counters["hitRate"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
  state.SetItemsProcessed(state.iterations());
}

void BM_RawRayClosest(benchmark::State& state) {
  Field& field = FieldOf(static_cast<int>(state.range(0)));
  btCollisionWorld& world = field.engine.physics().bulletWorld();
  std::size_t next = 0, hits = 0;
  for (auto _ : state) {
    const Ray& ray = field.rays[next++ % field.rays.size()];
    const btVector3 from = ToBullet(ray.origin);
    const btVector3 to = ToBullet(ray.origin + ray.direction * kRayLength);
    btCollisionWorld::ClosestRayResultCallback callback(from, to);
    world.rayTest(from, to, callback);
    hits += callback.hasHit();
    benchmark::DoNotOptimize(callback.m_hitPointWorld);
  }
  state.counters["hitRate"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
  state.SetItemsProcessed(state.iterations());
}

void BM_RayAll(benchmark::State& state) {
  Field& field = FieldOf(static_cast<int>(state.range(0)));
  platform::PhysicsWorld& physics = field.engine.physics();
  std::size_t next = 0, hits = 0;
  for (auto _ : state) {
    const Ray& ray = field.rays[next++ % field.rays.size()];
    std::vector<platform::RaycastHit> all =
        physics.RaycastAll(ray.origin, ray.direction, kRayLength);
    hits += all.size();
    benchmark::DoNotOptimize(all.data());
  }
  state.counters["hitsPerRay"] =
      static_cast<double>(hits) / static_cast<double>(state.iterations());
  state.SetItemsProcessed(state.iterations());
}

void BM_RawRayAll(benchmark::State& state) {
  Field& field = FieldOf(static_cast<int>(state.range(0)));
  btCollisionWorld& world = field.engine.physics().bulletWorld();
  std::size_t next = 0, hits = 0;
  for (auto _ : state) {
    const Ray& ray = field.rays[next++ % field.rays.size()];
    const btVector3 from = ToBullet(ray.origin);
    const btVector3 to = ToBullet(ray.origin + ray.direction * kRayLength);
    btCollisionWorld::AllHitsRayResultCallback callback(from, to);
    world.rayTest(from, to, callback);
    hits += callback.m_collisionObjects.size();
    benchmark::DoNotOptimize(callback.m_hitPointWorld.size());
  }
  state.counters["hitsPerRay"] =
      static_cast<double>(hits) / static_cast<double>(state.iterations());
  state.SetItemsProcessed(state.iterations());
}

BENCHMARK(BM_RayClosest)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_RawRayClosest)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_RayAll)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_RawRayAll)->Arg(100)->Arg(1000)->Arg(10000);

// One world step with 200 boxes piled on a floor, kept awake so that every body
// is simulated each step.
void BM_PhysicsStep200Bodies(benchmark::State& state) {
  platform::Engine engine(Settings());
  auto& floor = engine.CreateObject("Floor").AddComponent<platform::BoxCollider>();
  floor.SetSize({100, 1, 100});
  floor.transform().SetPosition({0, -0.5f, 0});
  std::vector<platform::Rigidbody*> bodies;
  for (int i = 0; i < 200; ++i) {
    platform::GameObject& object = engine.CreateObject("Crate");
    object.transform().SetPosition({static_cast<float>(i % 5) * 1.05f,
                                    0.5f + static_cast<float>(i / 25) * 1.05f,
                                    static_cast<float>((i / 5) % 5) * 1.05f});
    object.AddComponent<platform::BoxCollider>();
    bodies.push_back(&object.AddComponent<platform::Rigidbody>());
  }
  platform::PhysicsWorld& physics = engine.physics();
  for (int step = 0; step < 50; ++step) physics.Step(0.02f, platform::EngineSide{});  // settle into a pile
  for (auto _ : state) {
    for (platform::Rigidbody* body : bodies) body->SetVelocity(body->velocity());  // stay awake
    physics.Step(0.02f, platform::EngineSide{});
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PhysicsStep200Bodies);

}  // namespace
