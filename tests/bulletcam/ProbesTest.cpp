#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "ProbeScene.h"
#include "bulletcam/ProbeRay.h"
#include "bulletcam/bulletRayHit.h"
#include "bulletcam/bulletRayHit1.h"
#include "bulletcam/bulletRayHit2.h"
#include "bulletcam/follow.h"
#include "platform/base/LogCapture.h"
#include "platform/engine/Engine.h"
#include "weapon/Gun.h"

namespace {

using bulletcam::bulletRayHit;
using bulletcam::bulletRayHit1;
using bulletcam::bulletRayHit2;
using bulletcam::follow;
using bulletcam_test::ProbeScene;
using platform::GameObject;
using Ahead = ProbeScene::Ahead;

bool Following() {
  return follow::followChk;
}

// One probe operation, run on its own.
struct Probe {
  std::string_view name;
  float length;
  float slowMotion;  // 1: asks for none
  bool detachesAtObstacle;
  std::string_view logText;  // empty: logs nothing
  // Adds the probe to the bullet, runs the operation, and reads the flag it sets.
  bool (*run)(GameObject& bullet);
};

const Probe kProbes[] = {
    {"bulletRayHit::FirstDetected", 2000, 1, false, "",
     [](GameObject& bullet) {
       auto& probe = bullet.AddComponent<bulletRayHit>();
       probe.FirstDetected();
       return probe.firstDetecte;
     }},
    {"bulletRayHit::RunningDetected", 70, 1, true, "",
     [](GameObject& bullet) {
       auto& probe = bullet.AddComponent<bulletRayHit>();
       probe.RunningDetected();
       return probe.runningDetect;
     }},
    {"bulletRayHit::HittingDetect", 10, 0.02f, true, "",
     [](GameObject& bullet) {
       auto& probe = bullet.AddComponent<bulletRayHit>();
       probe.HittingDetect();
       return probe.hitTarget;
     }},
    {"bulletRayHit1::RunningDetected", 40, 0.01f, false, "Running my bulletRayScript:",
     [](GameObject& bullet) {
       auto& probe = bullet.AddComponent<bulletRayHit1>();
       probe.RunningDetected();
       return probe.runningDetect;
     }},
    {"bulletRayHit2::HittingDetect", 10, 0.05f, false, "HIt in my bulletRayScript:",
     [](GameObject& bullet) {
       auto& probe = bullet.AddComponent<bulletRayHit2>();
       probe.HittingDetect();
       return probe.hitTarget;
     }},
};

TEST(ProbesTest, EachRayAnswersATargetAnObstacleOrNothingWithinItsLength) {
  enum class Seen { Target, Obstacle, Nothing };
  for (const Probe& probe : kProbes) {
    for (Seen seen : {Seen::Target, Seen::Obstacle, Seen::Nothing}) {
      SCOPED_TRACE(std::string(probe.name) + " meeting " +
                   (seen == Seen::Target     ? "a target"
                    : seen == Seen::Obstacle ? "an obstacle"
                                             : "a target out of reach"));
      ProbeScene scene;
      const float scale = scene.test->time().timeScale();
      if (seen == Seen::Nothing)
        scene.Place(Ahead::Target, probe.length + 1.0f);
      else
        scene.Place(seen == Seen::Target ? Ahead::Target : Ahead::Obstacle, probe.length - 1.0f);
      const platform::LogCapture log;

      const bool flag = probe.run(scene.bullet);

      EXPECT_EQ(flag, seen == Seen::Target);
      EXPECT_EQ(Following(), seen != Seen::Obstacle);
      EXPECT_EQ(weapon::Gun::camDetachChk, seen == Seen::Obstacle && probe.detachesAtObstacle);
      const bool slows = seen == Seen::Target && probe.slowMotion != 1;
      EXPECT_FLOAT_EQ(scene.test->time().timeScale(), slows ? probe.slowMotion : scale);
      EXPECT_EQ(scene.manager.slowDownLength, slows ? 400.0f : 2.0f);
      const bool logs = seen == Seen::Target && !probe.logText.empty();
      EXPECT_EQ(log.Lines(), logs ? std::vector<std::string>{std::string(probe.logText) + "Head"}
                                  : std::vector<std::string>{});
    }
  }
}

TEST(ProbesTest, WithTheFollowOffEveryProbeIdlesWhateverItsFlags) {
  for (bool flagsSet : {false, true}) {
    SCOPED_TRACE(flagsSet ? "flags set" : "fresh flags");
    ProbeScene scene;
    scene.Place(Ahead::Target, 5);
    auto& probe = scene.bullet.AddComponent<bulletRayHit>();
    auto& running = scene.bullet.AddComponent<bulletRayHit1>();
    auto& hitting = scene.bullet.AddComponent<bulletRayHit2>();
    probe.firstDetecte = probe.runningDetect = flagsSet;
    follow::followChk = false;
    const platform::LogCapture log;

    for (int step = 0; step < 3; ++step) scene.Step();

    EXPECT_EQ(probe.firstDetecte, flagsSet);
    EXPECT_EQ(probe.runningDetect, flagsSet);
    EXPECT_FALSE(probe.hitTarget);
    EXPECT_FALSE(running.runningDetect);
    EXPECT_FALSE(hitting.hitTarget);
    EXPECT_EQ(scene.manager.slowDownFactor, 1.0f) << "no slow motion asked for";
    EXPECT_TRUE(log.Lines().empty());
  }
}

TEST(ProbesTest, OneStepRunsEachRayOnceTheOneBeforeHasSeenATarget) {
  struct Case {
    std::string_view name;
    Ahead what;
    float distance;
    bool seenBefore;  // firstDetecte already set
    bool first, running, hit, following, detached;
    float slowMotion;  // 1: none asked for
  };
  const Case cases[] = {
      {"target at 100: first sight only", Ahead::Target, 100, false, true, false, false, true,
       false, 1},
      {"target at 60: first sight and run-in", Ahead::Target, 60, false, true, true, false, true,
       false, 1},
      {"target at 8: all three and slow motion", Ahead::Target, 8, false, true, true, true, true,
       false, 0.02f},
      {"obstacle at 60: the first ray ends the follow and stops there", Ahead::Obstacle, 60, false,
       false, false, false, false, false, 1},
      {"obstacle at 60 after first sight: the running ray detaches", Ahead::Obstacle, 60, true,
       true, false, false, false, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProbeScene scene;
    scene.Place(c.what, c.distance);
    auto& probe = scene.bullet.AddComponent<bulletRayHit>();
    probe.firstDetecte = c.seenBefore;

    scene.Step();

    EXPECT_EQ(probe.firstDetecte, c.first);
    EXPECT_EQ(probe.runningDetect, c.running);
    EXPECT_EQ(probe.hitTarget, c.hit);
    EXPECT_EQ(Following(), c.following);
    EXPECT_EQ(weapon::Gun::camDetachChk, c.detached);
    EXPECT_EQ(scene.manager.slowDownFactor, c.slowMotion);
  }
}

TEST(ProbesTest, ATargetThatStaysCloseIsAskedForEveryStepExceptByTheHittingProbe) {
  struct Case {
    std::string_view name;
    void (*add)(GameObject& bullet);
    float slowMotion;
    bool repeats;
  };
  const Case cases[] = {
      {"bulletRayHit", [](GameObject& b) { b.AddComponent<bulletRayHit>(); }, 0.02f, true},
      {"bulletRayHit1", [](GameObject& b) { b.AddComponent<bulletRayHit1>(); }, 0.01f, true},
      {"bulletRayHit2", [](GameObject& b) { b.AddComponent<bulletRayHit2>(); }, 0.05f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProbeScene scene;
    scene.Place(Ahead::Target, 8);
    c.add(scene.bullet);
    scene.Step();
    ASSERT_EQ(scene.manager.slowDownFactor, c.slowMotion);
    for (int step = 0; step < 3; ++step) {
      scene.manager.slowDownFactor = 1;  // marks whether this step asks again
      scene.Step();
      EXPECT_EQ(scene.manager.slowDownFactor, c.repeats ? c.slowMotion : 1.0f) << "step " << step;
    }
  }
}

TEST(ProbesTest, WithoutADetectorTheSlowMotionAndTheRestOfTheStepAreSkipped) {
  ProbeScene scene(false);
  scene.Place(Ahead::Target, 8);
  auto& probe = scene.bullet.AddComponent<bulletRayHit>();
  auto& running = scene.bullet.AddComponent<bulletRayHit1>();
  auto& hitting = scene.bullet.AddComponent<bulletRayHit2>();
  const float scale = scene.test->time().timeScale();
  const platform::LogCapture log;

  scene.Step();

  EXPECT_TRUE(probe.firstDetecte);
  EXPECT_TRUE(probe.runningDetect);
  EXPECT_FALSE(probe.hitTarget);
  EXPECT_FALSE(running.runningDetect);
  EXPECT_FALSE(hitting.hitTarget);
  EXPECT_EQ(scene.manager.slowDownFactor, 1.0f);
  EXPECT_FLOAT_EQ(scene.test->time().fixedDeltaTime(), 0.02f);
  EXPECT_NEAR(scene.test->time().timeScale(), scale, 1e-6f);
  EXPECT_TRUE(Following());
  EXPECT_EQ(log.Count("my bulletRayScript:Head"), 2) << "the lines come before the request";
}

TEST(ProbesTest, TheProbeClearsTheDetachRequestBeforeItsFirstFrameAndSetsItsInstance) {
  ProbeScene scene;
  weapon::Gun::camDetachChk = true;
  scene.bullet.AddComponent<bulletRayHit>();
  auto& running = scene.bullet.AddComponent<bulletRayHit1>();
  scene.Step();
  EXPECT_FALSE(weapon::Gun::camDetachChk);
  EXPECT_EQ(bulletRayHit1::instance, &running);
}

TEST(ProbesTest, OnARifleNoProbeRuns) {
  ProbeScene scene;
  scene.Place(Ahead::Target, 8);
  weapon::Gun::camDetachChk = true;
  auto& rifle = scene.bullet.AddComponent<weapon::Gun>();
  scene.bullet.transform().SetLocalPosition(
      {0.0f, 0.0f, 0.0f});  // the rifle lowers itself on waking
  ASSERT_EQ(bulletcam::ProbeRay::Cast(rifle, 2000).outcome(), bulletcam::ProbeRay::Outcome::Target);
  for (int step = 0; step < 3; ++step) scene.Step();
  EXPECT_FALSE(rifle.firstDetecte);
  EXPECT_FALSE(rifle.runningDetect);
  EXPECT_FALSE(rifle.hitTarget);
  EXPECT_EQ(scene.manager.slowDownFactor, 1.0f);
  EXPECT_TRUE(weapon::Gun::camDetachChk) << "the probe's first-frame hook is replaced too";
}

}  // namespace
