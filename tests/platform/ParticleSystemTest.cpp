#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/render/ParticleSystem.h"
#include "support/TestEngine.h"

namespace {

using platform::GameObject;
using platform::Particle;
using platform::ParticleSimulationSpace;
using platform::ParticleSystem;
using platform::Quaternion;
using platform::Vector3;
using testing_support::TestEngine;

class ParticleSystemTest : public testing::Test {
 protected:
  // A system that waits to be played, with particles that outlive the test unless set.
  // Its object wakes only once it is set up, as a scene's objects do.
  ParticleSystem& AddSystem(const char* name = "Dust") {
    GameObject& object = test->CreateObject(name);
    object.SetActive(false);
    auto& system = object.AddComponent<ParticleSystem>();
    system.playOnAwake = false;
    system.startLifetime = 100.0f;
    object.SetActive(true);
    return system;
  }

  TestEngine test;
};

TEST_F(ParticleSystemTest, PlayEmitsAtTheRateOverTime) {
  ParticleSystem& rain = AddSystem("Rain");
  rain.emissionRate = 30;
  test.RealSeconds(1);
  EXPECT_EQ(rain.particleCount(), 0) << "nothing before Play";
  EXPECT_TRUE(rain.isStopped());

  rain.Play();
  EXPECT_TRUE(rain.isPlaying());
  test.RealSeconds(1);
  EXPECT_NEAR(rain.particleCount(), 30, 1);
  test.RealSeconds(2);
  EXPECT_NEAR(rain.particleCount(), 90, 1);

  test->time().SetTimeScale(0.5f);
  test.RealSeconds(2);
  EXPECT_NEAR(rain.particleCount(), 120, 1) << "slow motion slows emission";
}

TEST_F(ParticleSystemTest, BurstsDelaysAndCyclesFollowTheSettings) {
  ParticleSystem& blood = AddSystem("Blood");
  blood.emissionRate = 0;
  blood.duration = 1;
  blood.startDelay = 0.5f;
  blood.bursts = {{0.0f, 5}, {0.25f, 3}};
  blood.Play();

  test.RealSeconds(0.45);
  EXPECT_EQ(blood.particleCount(), 0) << "still in the start delay";
  test.RealSeconds(0.15);
  EXPECT_EQ(blood.particleCount(), 5);
  test.RealSeconds(0.3);
  EXPECT_EQ(blood.particleCount(), 8);
  test.RealSeconds(1);
  EXPECT_EQ(blood.particleCount(), 16) << "a looping system bursts again each cycle";

  blood.looping = false;
  test.RealSeconds(3);
  EXPECT_EQ(blood.particleCount(), 16) << "the cycle under way was the last";
  EXPECT_FALSE(blood.isEmitting());
  EXPECT_TRUE(blood.isPlaying()) << "its particles still live";
}

TEST_F(ParticleSystemTest, StopLetsLiveParticlesExpire) {
  ParticleSystem& glow = AddSystem("MuzzleGlow");
  glow.startLifetime = 1.0f;
  glow.emissionRate = 50;
  glow.Play();
  test.RealSeconds(0.5);
  int live = glow.particleCount();
  ASSERT_GT(live, 20);

  glow.Stop();
  test.RealSeconds(0.25);
  EXPECT_EQ(glow.particleCount(), live) << "no new ones, none old enough to go yet";
  EXPECT_TRUE(glow.isPlaying());
  test.RealSeconds(0.8);
  EXPECT_EQ(glow.particleCount(), 0);
  EXPECT_TRUE(glow.isStopped());
}

TEST_F(ParticleSystemTest, TimeScaleZeroFreezesParticles) {
  ParticleSystem& snow = AddSystem("Snow");
  snow.gravityModifier = 0.2f;
  snow.Play();
  test.RealSeconds(1);
  test->time().SetTimeScale(0);
  std::vector<Particle> before(snow.particles().begin(), snow.particles().end());
  ASSERT_FALSE(before.empty());
  test.RealSeconds(2);
  ASSERT_EQ(snow.particleCount(), static_cast<int>(before.size()));
  for (std::size_t i = 0; i < before.size(); ++i) {
    EXPECT_EQ(snow.particles()[i].position, before[i].position);
    EXPECT_EQ(snow.particles()[i].remainingLifetime, before[i].remainingLifetime);
  }
}

TEST_F(ParticleSystemTest, ParticlesFlyAlongTheShapeAndFall) {
  ParticleSystem& tracer = AddSystem("Tracer");
  tracer.transform().SetPositionAndRotation({1, 2, 3}, Quaternion::Euler(0, 90, 0));
  tracer.simulationSpace = ParticleSimulationSpace::World;
  tracer.shape.angle = 0;
  tracer.shape.radius = 0;
  tracer.startSpeed = 10.0f;
  tracer.gravityModifier = 1;
  tracer.Emit(1);
  test.RealSeconds(0.5);

  const Particle& particle = tracer.particles()[0];
  EXPECT_NEAR(particle.velocity.x, 10, 1e-4f) << "the system faces +X";
  EXPECT_NEAR(particle.velocity.y, -9.81f * 0.5f, 1e-2f);
  EXPECT_NEAR(particle.position.x, 1 + 5, 1e-2f);
  EXPECT_NEAR(particle.remainingLifetime, 100 - 0.5f, 1e-3f);
}

TEST_F(ParticleSystemTest, SimulationSpaceDecidesWhetherParticlesMoveWithTheObject) {
  ParticleSystem& local = AddSystem("Local");
  ParticleSystem& world = AddSystem("World");
  world.simulationSpace = ParticleSimulationSpace::World;
  for (ParticleSystem* system : {&local, &world}) {
    system->startSpeed = 0.0f;
    system->shape.radius = 0;
    system->Emit(1);
    system->transform().SetPosition({0, 0, 50});
  }
  test.Frames(1);
  EXPECT_EQ(local.particles()[0].position, Vector3::Zero()) << "relative to the moved object";
  EXPECT_EQ(world.particles()[0].position, Vector3::Zero()) << "left where it was born";
  local.Emit(1);
  world.Emit(1);
  EXPECT_EQ(local.particles()[1].position, Vector3::Zero());
  EXPECT_EQ(world.particles()[1].position, Vector3(0, 0, 50));
}

TEST_F(ParticleSystemTest, EmissionStaysWithinMaxParticles) {
  ParticleSystem& dust = AddSystem();
  dust.maxParticles = 10;
  dust.Emit(25);
  EXPECT_EQ(dust.particleCount(), 10);
  dust.Play();
  test.RealSeconds(1);
  EXPECT_EQ(dust.particleCount(), 10);
  dust.maxParticles = 1'000'000'000;
  dust.Emit(1'000'000'000);
  EXPECT_EQ(dust.particleCount(), ParticleSystem::kParticleLimit);
}

TEST_F(ParticleSystemTest, ATemplateCopyIsIndependent) {
  GameObject& prefab = test->activeScene().CreateTemplate("Impact");
  auto& settings = prefab.AddComponent<ParticleSystem>();
  settings.emissionRate = 20;
  settings.startLifetime = 100.0f;

  auto& first = *test->Instantiate(prefab, {}, {}).GetComponent<ParticleSystem>();
  test.RealSeconds(1);
  auto& second = *test->Instantiate(first.gameObject(), {}, {}).GetComponent<ParticleSystem>();
  EXPECT_FLOAT_EQ(second.emissionRate, 20) << "settings are copied";
  EXPECT_EQ(second.particleCount(), 0) << "live particles are not";
  EXPECT_EQ(settings.particleCount(), 0) << "the template never plays";

  first.Stop();
  first.Clear();
  test.RealSeconds(1);
  EXPECT_EQ(first.particleCount(), 0);
  EXPECT_NEAR(second.particleCount(), 20, 1) << "playing on awake, untouched by the first";
  EXPECT_NE(second.particles()[0].velocity, second.particles()[1].velocity);
}

TEST_F(ParticleSystemTest, DeactivatingClearsAndReactivatingPlaysAgain) {
  ParticleSystem& flash = AddSystem("Flash");
  flash.playOnAwake = true;
  flash.Play();
  test.RealSeconds(0.5);
  ASSERT_GT(flash.particleCount(), 0);
  flash.gameObject().SetActive(false);
  EXPECT_EQ(flash.particleCount(), 0);
  EXPECT_TRUE(test->drawables().particleSystems().items().empty());
  flash.gameObject().SetActive(true);
  EXPECT_TRUE(flash.isEmitting());
  EXPECT_EQ(test->drawables().particleSystems().items().size(), 1u);
}

TEST(ParticleDeterminismTest, TheSameSeedGivesTheSameParticles) {
  auto run = [](std::uint32_t seed) {
    TestEngine test({}, seed);
    auto& sparks = test->CreateObject("Sparks").AddComponent<ParticleSystem>();
    sparks.shape.type = platform::ParticleShapeType::Sphere;
    sparks.startSpeed = {1.0f, 4.0f};
    sparks.startSize = {0.1f, 0.3f};
    test.RealSeconds(1);
    std::vector<Vector3> positions;
    for (const Particle& particle : sparks.particles()) positions.push_back(particle.position);
    return positions;
  };
  std::vector<Vector3> first = run(42);
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(first, run(42));
  EXPECT_NE(first, run(43));
}

}  // namespace
