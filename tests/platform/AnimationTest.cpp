#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/animation/Animation.h"
#include "platform/animation/AnimationCurve.h"
#include "platform/animation/Animator.h"
#include "platform/base/LogCapture.h"
#include "support/TestEngine.h"

namespace {

using platform::AnimatedProperty;
using platform::Animation;
using platform::AnimationClip;
using platform::AnimationCurve;
using platform::Animator;
using platform::ComponentOperations;
using platform::GameObject;
using platform::PlayMode;
using platform::Transform;
using platform::WrapMode;
using testing_support::TestEngine;

constexpr float kNear = 1e-3f;

// A clip that moves the bolt's localPosition.z from 0 to 1 over its length.
std::shared_ptr<AnimationClip> Ramp(std::string name, float length, WrapMode wrap = WrapMode::Once,
                                    std::string path = "Bolt") {
  auto clip = std::make_shared<AnimationClip>(std::move(name));
  clip->SetCurve(std::move(path), AnimatedProperty::LocalPositionZ,
                 AnimationCurve::Linear(0, 0, length, 1));
  clip->SetWrapMode(wrap);
  return clip;
}

// A clip that holds the bolt's localPosition.z at one value.
std::shared_ptr<AnimationClip> Hold(std::string name, float value, float length = 1,
                                    WrapMode wrap = WrapMode::Loop) {
  auto clip = std::make_shared<AnimationClip>(std::move(name));
  clip->SetCurve("Bolt", AnimatedProperty::LocalPositionZ, AnimationCurve({{0, value}}));
  clip->SetLength(length);
  clip->SetWrapMode(wrap);
  return clip;
}

// Counts the calls of its one operation; removes its object on request.
class FireCounter : public platform::Cloneable<FireCounter> {
 public:
  const ComponentOperations& Operations() const override {
    static const ComponentOperations table{ComponentOperations::Op("fireOn", &FireCounter::fireOn)};
    return table;
  }
  void fireOn() {
    ++calls;
    if (callsAfterRemoval) {
      ++*callsAfterRemoval;
      world().RemoveNow(gameObject());
    }
  }
  int calls = 0;
  int* callsAfterRemoval = nullptr;  // set: each call removes the object
};

// A rifle object with a "Bolt" child and an animation.
struct Rifle {
  explicit Rifle(TestEngine& test, GameObject* parent = nullptr)
      : object(test->activeScene().CreateObject("Rifle", parent ? &parent->transform() : nullptr)),
        bolt(test->activeScene().CreateObject("Bolt", &object.transform()).transform()),
        animation(object.AddComponent<Animation>()) {}

  float boltZ() const { return bolt.localPosition().z; }

  GameObject& object;
  Transform& bolt;
  Animation& animation;
};

// Normalised time and pose under each wrap mode

struct WrapCase {
  const char* name;
  WrapMode wrap;
  float speed;
  int frames;  // of 1/60 s, on a clip one second long
  float normalizedTime;
  bool playing;
  float boltZ;
};

class AnimationWrapTest : public testing::TestWithParam<WrapCase> {};

TEST_P(AnimationWrapTest, NormalisedTimeAndPoseFollowTheWrapMode) {
  const WrapCase& c = GetParam();
  TestEngine test;
  Rifle rifle(test);
  rifle.animation.AddClip(Ramp("bolt", 1, c.wrap), "bolt");
  rifle.animation["bolt"]->SetSpeed(c.speed);
  rifle.animation.Play("bolt");
  test.Frames(c.frames);

  EXPECT_NEAR(rifle.animation["bolt"]->normalizedTime(), c.normalizedTime, kNear);
  EXPECT_EQ(rifle.animation.IsPlaying("bolt"), c.playing);
  EXPECT_NEAR(rifle.boltZ(), c.boltZ, kNear);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, AnimationWrapTest,
    testing::Values(
        // Once: stops at the end, rewinds, and leaves the last pose.
        WrapCase{"OnceHalfway", WrapMode::Once, 1, 30, 0.5f, true, 0.5f},
        WrapCase{"OncePastItsEnd", WrapMode::Once, 1, 90, 0, false, 1},
        WrapCase{"OnceHalfwayAtSpeed2", WrapMode::Once, 2, 15, 0.5f, true, 0.5f},
        WrapCase{"OncePastItsEndAtSpeed2", WrapMode::Once, 2, 45, 0, false, 1},
        // The others keep counting past the end.
        WrapCase{"Loop", WrapMode::Loop, 1, 75, 1.25f, true, 0.25f},
        WrapCase{"LoopAtSpeed2", WrapMode::Loop, 2, 75, 2.5f, true, 0.5f},
        WrapCase{"ClampForever", WrapMode::ClampForever, 1, 90, 1.5f, true, 1},
        WrapCase{"ClampForeverAtSpeed2", WrapMode::ClampForever, 2, 60, 2, true, 1},
        WrapCase{"PingPongOnItsWayBack", WrapMode::PingPong, 1, 75, 1.25f, true, 0.75f},
        WrapCase{"PingPongAtSpeed2", WrapMode::PingPong, 2, 54, 1.8f, true, 0.2f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AnimationTest, TimeScaleZeroFreezesPlaybackAndFades) {
  TestEngine test;
  Rifle rifle(test);
  rifle.animation.AddClip(Ramp("bolt", 1, WrapMode::Loop), "bolt");
  rifle.animation.AddClip(Hold("idle", 5), "idle");
  rifle.animation.Play("bolt");
  test.Frames(30);
  rifle.animation.CrossFade("idle", 0.5f);
  test->time().SetTimeScale(0);
  test.Frames(120);

  EXPECT_NEAR(rifle.animation["bolt"]->normalizedTime(), 0.5f, kNear);
  EXPECT_FLOAT_EQ(rifle.animation["bolt"]->weight(), 1);
  EXPECT_FLOAT_EQ(rifle.animation["idle"]->weight(), 0);
  EXPECT_NEAR(rifle.boltZ(), 0.5f, kNear);
}

// Play, queue and cross-fade

TEST(AnimationTest, PlayStopsTheOthersOfItsLayerOrAll) {
  TestEngine test;
  Rifle rifle(test);
  for (const char* name : {"idle", "fire", "sway"}) rifle.animation.AddClip(Hold(name, 0), name);
  rifle.animation["sway"]->SetLayer(1);
  rifle.animation.Play("idle");
  rifle.animation.Play("sway");
  test.Frames(10);

  rifle.animation.Play("fire");
  EXPECT_FALSE(rifle.animation.IsPlaying("idle"));
  EXPECT_FLOAT_EQ(rifle.animation["idle"]->time(), 0) << "a stopped state rewinds";
  EXPECT_TRUE(rifle.animation.IsPlaying("sway")) << "another layer plays on";

  const float fireTime = (test.Frames(10), rifle.animation["fire"]->time());
  rifle.animation.Play("fire", PlayMode::StopAll);
  EXPECT_FALSE(rifle.animation.IsPlaying("sway"));
  EXPECT_FLOAT_EQ(rifle.animation["fire"]->time(), fireTime) << "playing again does not rewind";
}

TEST(AnimationTest, PlayQueuedWaitsForTheEndOfTheCurrentClip) {
  TestEngine test;
  Rifle rifle(test);
  rifle.animation.AddClip(Hold("fire", 1, 0.5f, WrapMode::Once), "fire");
  rifle.animation.AddClip(Hold("idle", 2), "idle");
  rifle.animation.Play("fire");
  ASSERT_NE(rifle.animation.PlayQueued("idle"), nullptr);

  test.Frames(27);
  EXPECT_FALSE(rifle.animation.IsPlaying("idle"));
  EXPECT_FLOAT_EQ(rifle.boltZ(), 1);
  test.Frames(3);  // fire ends at 0.5 s
  EXPECT_FALSE(rifle.animation.IsPlaying("fire"));
  EXPECT_TRUE(rifle.animation.IsPlaying("idle"));
  EXPECT_FLOAT_EQ(rifle.boltZ(), 2) << "no frame without a pose";
}

// Asks for the same cross-fade every frame, as a walking figure does.
class RunEachFrame : public platform::Cloneable<RunEachFrame> {
 public:
  void Update() override { gameObject().GetComponent<Animation>()->CrossFade("run", 0.5f); }
};

class CrossFadeTest : public testing::TestWithParam<bool> {};

TEST_P(CrossFadeTest, WeightsMoveAcrossOverTheFadeAndTheOldStateStops) {
  TestEngine test;
  Rifle rifle(test);
  rifle.animation.AddClip(Hold("idle", 0), "idle");
  rifle.animation.AddClip(Hold("run", 4), "run");
  rifle.animation.Play("idle");
  test.Frames(1);
  if (GetParam()) {
    rifle.object.AddComponent<RunEachFrame>();
  } else {
    rifle.animation.CrossFade("run", 0.5f);
  }

  test.Frames(15);
  EXPECT_NEAR(rifle.animation["idle"]->weight(), 0.5f, kNear);
  EXPECT_NEAR(rifle.animation["run"]->weight(), 0.5f, kNear);
  EXPECT_NEAR(rifle.boltZ(), 2, kNear) << "the pose is the weighted blend";
  test.Frames(15);
  EXPECT_FALSE(rifle.animation.IsPlaying("idle"));
  EXPECT_FLOAT_EQ(rifle.animation["run"]->weight(), 1);
  EXPECT_NEAR(rifle.boltZ(), 4, kNear);
}

INSTANTIATE_TEST_SUITE_P(OnceOrEveryFrame, CrossFadeTest, testing::Bool());

// Events

struct EventCase {
  const char* name;
  WrapMode wrap;
  float length;
  float eventTime;
  int frames;
  double frameSeconds;
  int calls;
  float speed = 1;
};

class AnimationEventTest : public testing::TestWithParam<EventCase> {};

TEST_P(AnimationEventTest, CallsItsOperationOncePerPass) {
  const EventCase& c = GetParam();
  TestEngine test;
  Rifle rifle(test);
  auto& counter = rifle.object.AddComponent<FireCounter>();
  auto clip = Hold("fire", 0, c.length, c.wrap);
  clip->AddEvent({c.eventTime, "fireOn"});
  rifle.animation.AddClip(clip, "fire");
  rifle.animation["fire"]->SetSpeed(c.speed);
  rifle.animation.Play("fire");
  test.Frames(c.frames, c.frameSeconds);
  EXPECT_EQ(counter.calls, c.calls);
}

INSTANTIATE_TEST_SUITE_P(
    Passes, AnimationEventTest,
    testing::Values(EventCase{"Once", WrapMode::Once, 1, 0.5f, 120, 1.0 / 60, 1},
                    EventCase{"OnceAtItsStart", WrapMode::Once, 1, 0, 120, 1.0 / 60, 1},
                    EventCase{"OnceAtItsEnd", WrapMode::Once, 1, 1, 120, 1.0 / 60, 1},
                    EventCase{"ClampForever", WrapMode::ClampForever, 1, 0.5f, 180, 1.0 / 60, 1},
                    EventCase{"EachLoop", WrapMode::Loop, 1, 0.5f, 192, 1.0 / 60, 3},
                    EventCase{"EachLoopAtItsStart", WrapMode::Loop, 1, 0, 192, 1.0 / 60, 4},
                    EventCase{"BothWaysOfPingPong", WrapMode::PingPong, 1, 0.25f, 150, 1.0 / 60, 3},
                    EventCase{"SkippedOverOnce", WrapMode::Once, 0.2f, 0.1f, 1, 1.0 / 3, 1},
                    EventCase{"LoopsSkippedOver", WrapMode::Loop, 0.2f, 0.1f, 1, 1.0 / 3, 2},
                    EventCase{"LoopPlayedBackwards", WrapMode::Loop, 1, 0.5f, 100, 1.0 / 60, 2,
                              -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AnimationEventTest, ReachesTheFirstComponentWithTheOperation) {
  TestEngine test;
  Rifle rifle(test);
  rifle.object.AddComponent<RunEachFrame>();  // has no such operation
  auto& first = rifle.object.AddComponent<FireCounter>();
  auto& second = rifle.object.AddComponent<FireCounter>();
  auto clip = Hold("fire", 0, 1, WrapMode::Once);
  clip->AddEvent({0.1f, "fireOn"});
  rifle.animation.AddClip(clip, "fire");
  rifle.animation.Play("fire");
  test.Frames(10);
  EXPECT_EQ(first.calls, 1);
  EXPECT_EQ(second.calls, 0);
}

TEST(AnimationEventTest, UnknownOperationIsLoggedOnce) {
  platform::LogCapture log;
  TestEngine test;
  Rifle rifle(test);
  auto clip = Hold("fire", 0, 0.1f, WrapMode::Loop);
  clip->AddEvent({0.05f, "boltOut"});
  rifle.animation.AddClip(clip, "fire");
  rifle.animation.Play("fire");
  test.Frames(60);
  EXPECT_EQ(log.Count("'boltOut'"), 1);
}

TEST(AnimationEventTest, RemovingTheObjectFromAnEventEndsThePass) {
  TestEngine test;
  Rifle rifle(test);
  int calls = 0;
  auto& counter = rifle.object.AddComponent<FireCounter>();
  counter.callsAfterRemoval = &calls;
  auto clip = Hold("fire", 0, 0.05f, WrapMode::Loop);
  clip->AddEvent({0.01f, "fireOn"});
  rifle.animation.AddClip(clip, "fire");
  rifle.animation.Play("fire");
  test.Frames(1, 1.0 / 3);  // six passes in one frame
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(test->Find("Rifle"), nullptr);
}

// Curves and the pose

TEST(AnimationTest, CurvesMoveTheChildrenAtTheirPaths) {
  platform::LogCapture log;
  TestEngine test;
  GameObject& holder = test->CreateObject("GunHolder");
  Rifle rifle(test, &holder);
  holder.AddComponent<Animation>();
  Animation& animation = *holder.GetComponent<Animation>();
  auto clip = std::make_shared<AnimationClip>("bolt");
  clip->SetCurve("Rifle/Bolt", AnimatedProperty::LocalPositionZ,
                 AnimationCurve::Linear(0, 0, 0.5f, -0.1f));
  clip->SetCurve("Rifle", AnimatedProperty::LocalEulerAnglesX,
                 AnimationCurve::Linear(0, 0, 0.5f, 20));
  clip->SetCurve("Rifle/Scope", AnimatedProperty::LocalScaleY,
                 AnimationCurve::Linear(0, 1, 0.5f, 2));
  animation.AddClip(clip, "bolt");
  animation.Play("bolt");
  test.Frames(15);

  EXPECT_NEAR(rifle.boltZ(), -0.05f, kNear);
  EXPECT_NEAR(rifle.object.transform().localEulerAngles().x, 10, 0.01f);
  EXPECT_EQ(log.Count("'Rifle/Scope', which is not there"), 1);
}

TEST(AnimationCurveTest, EvaluatesBetweenAndBeyondItsKeys) {
  const AnimationCurve linear({{1, 10}, {0, 0}, {2, 0}});  // keys out of order
  const AnimationCurve smooth({{0, 0}, {1, 1}}, AnimationCurve::Interpolation::Smooth);
  const AnimationCurve turning({{0, 0}, {1, 1}, {2, 0}}, AnimationCurve::Interpolation::Smooth);
  struct Case {
    const AnimationCurve& curve;
    float time;
    float value;
  };
  for (const Case& c :
       {Case{linear, 0.5f, 5}, Case{linear, 1.5f, 5}, Case{linear, -3, 0}, Case{linear, 9, 0},
        Case{smooth, 0.25f, 0.15625f}, Case{smooth, 0.5f, 0.5f}, Case{turning, 0.9f, 0.972f},
        Case{turning, 1.1f, 0.972f}, Case{AnimationCurve(), 1, 0}}) {
    EXPECT_NEAR(c.curve.Evaluate(c.time), c.value, 1e-4f) << "at " << c.time;
  }
  EXPECT_LE(turning.Evaluate(1.05f), 1) << "no overshoot at a turning point";
}

TEST(AnimationCurveTest, RefusesNonFiniteKeys) {
  platform::LogCapture log;
  AnimationCurve curve({{0, 0}, {1, 1}});
  curve.AddKey(std::numeric_limits<float>::quiet_NaN(), 3);
  curve.AddKey(2, std::numeric_limits<float>::infinity());
  EXPECT_EQ(curve.keys().size(), 2u);
  EXPECT_EQ(log.Count("refused"), 2);
  EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 0.5f);
}

TEST(AnimationTest, UnknownStateIsNullAndLoggedOnce) {
  platform::LogCapture log;
  TestEngine test;
  Rifle rifle(test);
  EXPECT_EQ(rifle.animation["Reload"], nullptr);
  EXPECT_FALSE(rifle.animation.Play("Reload"));
  EXPECT_EQ(rifle.animation.GetClip("Reload"), nullptr);
  EXPECT_EQ(log.Count("no clip 'Reload'"), 1);
}

// Templates

TEST(AnimationTest, TemplateCopyAnimatesItsOwnChildren) {
  TestEngine test;
  GameObject& rifle = test->activeScene().CreateTemplate("Rifle");
  Transform& templateBolt =
      test->activeScene().CreateObject("Bolt", &rifle.transform()).transform();
  auto& templateCounter = rifle.AddComponent<FireCounter>();
  auto& animation = rifle.AddComponent<Animation>();
  auto clip = Ramp("bolt", 1);
  clip->AddEvent({0.2f, "fireOn"});
  animation.AddClip(clip, "bolt");
  animation.clip = clip;  // played automatically

  GameObject& first = test->Instantiate(rifle, {}, platform::Quaternion::Identity());
  test.Frames(30);
  GameObject& second = test->Instantiate(rifle, {}, platform::Quaternion::Identity());
  test.Frames(1);

  EXPECT_NEAR(first.transform().Find("Bolt")->localPosition().z, 31.0f / 60, kNear);
  EXPECT_NEAR(second.transform().Find("Bolt")->localPosition().z, 1.0f / 60, kNear);
  EXPECT_FLOAT_EQ(templateBolt.localPosition().z, 0);
  EXPECT_EQ(first.GetComponent<FireCounter>()->calls, 1);
  EXPECT_EQ(templateCounter.calls, 0);
  EXPECT_FALSE(animation.isPlaying());
}

// The animator

class AnimatorTest : public testing::Test {
 protected:
  AnimatorTest() : figure(test->CreateObject("Runner")) {
    test->activeScene().CreateObject("Bolt", &figure.transform());
    animator = &figure.AddComponent<Animator>();
    animator->AddBool("Run");
    animator->AddBool("Dead");
    animator->AddState("Idle", Hold("idle", 1));
    animator->AddState("Run", Hold("run", 3));
    animator->AddState("Die", Hold("die", -1, 1, WrapMode::ClampForever));
    using Mode = Animator::Condition::Mode;
    animator->AddTransition("Idle", "Run", {{"Run", Mode::If}}, 0.2f);
    animator->AddTransition("Run", "Idle", {{"Run", Mode::IfNot}}, 0.2f);
    animator->AddAnyStateTransition("Die", {{"Dead", Mode::If}}, 0);
  }

  float boltZ() { return figure.transform().Find("Bolt")->localPosition().z; }

  TestEngine test;
  GameObject& figure;
  Animator* animator;
};

TEST_F(AnimatorTest, SwitchesClipsWhenRunChanges) {
  test.Frames(5);
  EXPECT_TRUE(animator->IsInState("Idle"));
  EXPECT_FLOAT_EQ(boltZ(), 1);

  animator->SetBool("Run", true);
  test.Frames(6);  // 0.1 s into the 0.2 s fade
  EXPECT_TRUE(animator->IsInState("Run"));
  EXPECT_NEAR(boltZ(), 2, 0.05f);
  test.Frames(10);
  EXPECT_FLOAT_EQ(boltZ(), 3);
  EXPECT_FALSE(animator->GetState("Idle")->enabled());

  animator->SetBool("Run", false);
  test.Frames(20);
  EXPECT_TRUE(animator->IsInState("Idle"));
  EXPECT_FLOAT_EQ(boltZ(), 1);
}

TEST_F(AnimatorTest, AnyStateTransitionLeavesWhateverIsPlaying) {
  animator->SetBool("Run", true);
  test.Frames(5);
  animator->SetBool("Dead", true);
  test.Frames(5);
  EXPECT_TRUE(animator->IsInState("Die"));
  EXPECT_NEAR(animator->currentNormalizedTime(), 5.0f / 60, kNear)
      << "entered once, not every frame";
  EXPECT_FLOAT_EQ(boltZ(), -1);
}

TEST_F(AnimatorTest, UnknownNamesAreRefusedAndLogged) {
  platform::LogCapture log;
  animator->SetBool("run", true);
  EXPECT_FALSE(animator->GetBool("run"));
  EXPECT_FALSE(animator->AddTransition("Idle", "Jump", {}));
  EXPECT_FALSE(
      animator->AddTransition("Idle", "Run", {{"Speed", Animator::Condition::Mode::Greater}}));
  EXPECT_EQ(log.Count("no parameter 'run'"), 1);
  EXPECT_TRUE(log.Contains("unknown state 'Jump'"));
  EXPECT_TRUE(log.Contains("no float parameter 'Speed'"));
}

TEST_F(AnimatorTest, ReenablingStartsAgainFromTheEntryState) {
  animator->SetBool("Run", true);
  test.Frames(30);
  animator->SetEnabled(false);
  animator->SetBool("Run", false);
  animator->SetEnabled(true);
  EXPECT_TRUE(animator->IsInState("Idle"));
  test.Frames(1);
  EXPECT_FLOAT_EQ(boltZ(), 1);
}

}  // namespace
