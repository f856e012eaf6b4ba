/*
 * Fires a bullet through small scenes and checks what it hits, in what order the hit is reported,
 * and what it leaves behind. A Range holds an engine, a disabled bullet template and an event
 * list; a test changes the template and places targets, then Fire copies the template and enables
 * the copy, and frames are run by count or through RunUntil. The noting receiver, preset and
 * message sink write to one shared list, so a single comparison checks the order across them. A
 * Ref to the bullet turns empty once the bullet is removed, which is how the tests see its end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bulletcam/AS_ActionCamera.h"
#include "bulletcam/AS_ActionPreset.h"
#include "bulletcam/AS_Bullet.h"
#include "bulletcam/AS_BulletHiter.h"
#include "bulletcam/AS_SoundOnHit.h"
#include "bulletcam/follow.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/base/LogCapture.h"
#include "platform/base/Quaternion.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/LineRenderer.h"
#include "platform/scene/ComponentOperations.h"
#include "platform/scene/MessageArgument.h"
#include "platform/scene/Scene.h"
#include "scenes/RiflePart.h"
#include "support/TestEngine.h"
#include "weapon/Gun.h"

namespace {

using bulletcam::AS_Bullet;
using bulletcam::AS_BulletHiter;
using platform::GameObject;
using platform::Quaternion;
using platform::Ref;
using platform::Vector3;
using testing_support::TestEngine;

using Events = std::vector<std::string>;
// Tolerance for positions and unit directions that come out of float physics and quaternions;
// counts and event lists are compared exactly.
constexpr float kBulletEpsilon = 1e-3f;

/// A receiver that notes each hit in the shared event list.
class NotingReceiver : public platform::Cloneable<NotingReceiver, AS_BulletHiter> {
 public:
  // Not owned, and may stay null: OnHit then counts without noting. When set it has to outlive the
  // receiver.
  Events* events = nullptr;
  int hits = 0;
  /// Removed at once when this receiver is hit, as a killed figure's parts may be.
  Ref<GameObject> removeOnHit;

  void OnHit(const platform::RaycastHit& hit, AS_Bullet& bullet) override {
    ++hits;
    if (events) events->push_back("OnHit " + gameObject().name());
    // Comes before the base call, while the sweep that led here is still being worked through, so
    // a later target of the same sweep can vanish under it.
    if (removeOnHit) world().RemoveNow(*removeOnHit);
    AS_BulletHiter::OnHit(hit, bullet);
  }
};

/// A preset that notes what the bullet tells it, in the same list.
class NotingPreset : public platform::Cloneable<NotingPreset, bulletcam::AS_ActionPreset> {
 public:
  // Not owned and not checked for null by the methods below, so it must be set before a bullet can
  // report anything.
  Events* events = nullptr;

  void Shoot(GameObject&) override { events->push_back("Shoot"); }
  void FirstDetected(AS_Bullet&, AS_BulletHiter& receiver, Vector3) override {
    events->push_back("FirstDetected " + receiver.gameObject().name());
  }
  void TargetDetected(AS_Bullet&, AS_BulletHiter& receiver, Vector3) override {
    events->push_back("TargetDetected " + receiver.gameObject().name());
  }
  void TargetHited(AS_Bullet&, AS_BulletHiter& receiver, Vector3) override {
    events->push_back("TargetHited " + receiver.gameObject().name());
  }
  void OnBulletDestroy() override { events->push_back("OnBulletDestroy"); }
};

/// Takes one named message, with its argument, into the list it is given.
class MessageSink : public platform::Cloneable<MessageSink> {
 public:
  Events* events = nullptr;

  const platform::ComponentOperations& Operations() const override {
    // Built once, on the first call, and shared by the instances since it holds member pointers
    // and no object. The strings are the message names that senders use, so renaming a method
    // needs no change here but renaming a message does.
    static const platform::ComponentOperations table{
        platform::ComponentOperations::Op("ApplyDamage", &MessageSink::ApplyDamage),
        platform::ComponentOperations::Op("DoHit", &MessageSink::DoHit)};
    return table;
  }

 private:
  void ApplyDamage(const platform::MessageArgument& argument) {
    const float* damage = argument.AsFloat();
    // A missing or non-float argument is noted as "?" instead of being dereferenced, so a wrongly
    // sent message shows up as a mismatch in the list.
    events->push_back(damage ? "ApplyDamage " + std::to_string(*damage) : "ApplyDamage ?");
  }
  void DoHit() { events->push_back("DoHit"); }
};

/// A scene with a bullet template flying along +z from the origin, and the
/// means to put targets in its way.
struct Range {
  // Must stay the first member: the template and its components below are initialised from the
  // engine's active scene, in order of declaration.
  TestEngine test;
  Events events;
  GameObject& bulletTemplate = test->activeScene().CreateTemplate("Bullet");
  AS_Bullet& settings = bulletTemplate.AddComponent<AS_Bullet>();
  platform::Rigidbody& body = bulletTemplate.AddComponent<platform::Rigidbody>();

  Range() {
    // Untagged like the walls, it would pass through them as its own kind.
    bulletTemplate.SetTag("Bullet");
    body.SetUseGravity(false);
    // Copies of the template start out disabled too, so a bullet does nothing until Fire enables
    // it, and the template itself never flies.
    settings.SetEnabled(false);
  }

  platform::Scene& scene() { return test->activeScene(); }

  /// An action camera whose one preset notes into `events`.
  NotingPreset& AddPreset() {
    GameObject& rig = scene().CreateObject("ActionCamera");
    auto& preset = rig.AddComponent<NotingPreset>();
    // Points into this Range, so a Range has to stay where it was built while its presets and
    // receivers live.
    preset.events = &events;
    rig.AddComponent<bulletcam::AS_ActionCamera>().ActionPresets.emplace_back(preset);
    // Gives the new rig and preset a first frame before a shot; the tests that expect "Shoot" call
    // AddPreset ahead of Fire.
    test.Frames(1);
    return preset;
  }

  /// A thin wall across the path at that depth.
  GameObject& Wall(const std::string& name, float z, Vector3 offset = {}) {
    GameObject& wall = scene().CreateObject(name);
    wall.transform().SetPosition(Vector3{0.0f, 0.0f, z} + offset);
    // The box is centred on its position, so the face the bullet meets lies 0.25 before the given
    // depth: a wall at z = 10 is hit at 9.75.
    wall.AddComponent<platform::BoxCollider>().SetSize({2.0f, 2.0f, 0.5f});
    return wall;
  }

  // A wall that also takes hits and notes them under its name. The plain Wall has no receiver, for
  // tests of what a bare collider gets.
  NotingReceiver& Target(const std::string& name, float z, Vector3 offset = {}) {
    auto& receiver = Wall(name, z, offset).AddComponent<NotingReceiver>();
    receiver.events = &events;
    return receiver;
  }

  GameObject& Template(const std::string& name) { return scene().CreateTemplate(name); }

  /// A bullet made at the origin looking along `direction`, its flight
  /// started, once a physics step has taken in the targets.
  AS_Bullet& Fire(Vector3 direction = Vector3::Forward(), Vector3 from = Vector3::Zero()) {
    test.Frames(2);
    GameObject& bullet =
        test->Instantiate(bulletTemplate, from, Quaternion::LookRotation(direction));
    auto& flight = *bullet.GetComponent<AS_Bullet>();
    // Enabling starts the flight, but no frame is run here: the caller can still hook things to
    // the bullet or read the clock before it moves.
    flight.SetEnabled(true);
    return flight;
  }

  /// Runs frames until the condition holds, at most `seconds` of game time.
  void RunUntil(const std::function<bool()>& done, float seconds = 5.0f) {
    // Measured in game time, so slow motion takes more frames and a time scale of zero would never
    // reach the end. Running out of time is not reported; callers check the outcome themselves.
    // The condition is tested between whole frames, never inside one.
    const float end = test->time().time() + seconds;
    while (!done() && test->time().time() < end) test.Frames(1);
  }
};

// The first sweep reaches 20 units, so the face at 9.75 is inside it and the one at 29.75 is not.
// A hit that early leaves no time to film an approach, hence a list without FirstDetected,
// TargetDetected or TargetHited.
TEST(BulletTest, ATargetWithinTheFirstSweepIsHitAtOnceWithoutFirstSightOrImpactReport) {
  Range range;
  range.AddPreset();
  NotingReceiver& target = range.Target("Near", 10.0f);
  range.Target("Behind", 30.0f);
  Ref<AS_Bullet> bullet = &range.Fire();
  range.test.Frames(1);

  EXPECT_EQ(range.events, (Events{"Shoot", "OnHit Near", "OnBulletDestroy"}));
  EXPECT_EQ(target.hits, 1);
  EXPECT_FALSE(bullet) << "an accepted hit removes the bullet at the end of its frame";
}

// Both walls lie beyond the first sweep, so the look-ahead reports them in order of distance on
// the first frame. Later only the nearer one gets the closing-in and impact reports, and
// TargetHited comes before OnHit, so the camera is told before the receiver reacts.
TEST(BulletTest, AFarTargetIsFirstSightedThenClosedInOnThenHitBeforeItsReceiverHears) {
  Range range;
  range.AddPreset();
  range.Target("Near", 100.0f);
  NotingReceiver& far = range.Target("Far", 150.0f);
  Ref<AS_Bullet> bullet = &range.Fire();
  range.test.Frames(1);
  EXPECT_EQ(range.events, (Events{"Shoot", "FirstDetected Near", "FirstDetected Far"}))
      << "every receiver on the look-ahead is reported";

  range.RunUntil([&] { return !bullet; });
  EXPECT_EQ(range.events,
            (Events{"Shoot", "FirstDetected Near", "FirstDetected Far", "TargetDetected Near",
                    "TargetHited Near", "OnHit Near", "OnBulletDestroy"}));
  EXPECT_EQ(far.hits, 0) << "the first hit ends the bullet";
}

// The tag of what is hit is weighed before DestroyWhenHit. An ignored tag, or the bullet's own,
// costs no hit and lets the target behind be reached even when the bullet should end on its first
// hit; a destroyer tag ends it even when it should pass through.
TEST(BulletTest, IgnoredOwnAndDestroyerTagsDecideWhatTheBulletPassesThrough) {
  struct Case {
    const char* tag;
    bool destroyWhenHit;
    int blockerHits;
    int targetHits;
  };
  const Case cases[] = {
      {"Untagged", false, 1, 1},  // it may pass through
      {"Untagged", true, 1, 0},   // the first hit ends it
      {"Player", true, 0, 1},     // ignored
      {"Bullet", true, 0, 1},     // the bullet's own tag
      {"scene", false, 1, 0},     // a destroyer ends it all the same
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.tag) + (c.destroyWhenHit ? " destroy" : " pass"));
    Range range;
    range.settings.DestroyWhenHit = c.destroyWhenHit;
    NotingReceiver& blocker = range.Target("Blocker", 50.0f);
    blocker.gameObject().SetTag(c.tag);
    // The blocker spans 49.75 to 50.25 and this one begins at 50.35, so they stand close together
    // without overlapping and their order along the path is certain.
    NotingReceiver& target = range.Target("Target", 50.6f);
    Ref<AS_Bullet> bullet = &range.Fire();
    range.RunUntil([&] { return !bullet; });
    EXPECT_EQ(blocker.hits, c.blockerHits);
    EXPECT_EQ(target.hits, c.targetHits);
  }
}

// The wall behind spans z = -1.25 to -0.75, within the backward reach of the sweep but behind the
// muzzle. Counting it would end the bullet before it had flown, so ahead.hits also shows that the
// flight went on.
TEST(BulletTest, AHitPointBehindTheStartIsIgnored) {
  Range range;
  // Met by the first step's sweep, which reaches 2 units back from the muzzle.
  NotingReceiver& behind = range.Target("Behind", -1.0f);
  NotingReceiver& ahead = range.Target("Ahead", 60.0f);
  Ref<AS_Bullet> bullet = &range.Fire();
  range.RunUntil([&] { return !bullet; });
  EXPECT_EQ(behind.hits, 0);
  EXPECT_EQ(ahead.hits, 1);
}

TEST(BulletTest, PassingThroughThreeReceiversInOneSweepTakesThemNearestFirstAndEndsThatFrame) {
  Range range;
  range.AddPreset();
  range.settings.DestroyWhenHit = false;
  // Well above the three receivers, so the count limit cannot be what stops the processing here.
  range.settings.HitCountMax = 10;
  // Made out of order; 5 units deep in all, so one 15.8-unit step covers them.
  range.Target("C", 104.0f);
  range.Target("A", 100.0f);
  range.Target("B", 102.0f);
  Ref<AS_Bullet> bullet = &range.Fire();
  // Shoot, three sightings and TargetDetected A make five events, so the sixth is the first
  // impact. RunUntil returns after the frame that brings it, and finding the full list of eleven
  // then proves that the three impacts shared that frame.
  range.RunUntil([&] { return range.events.size() > 5; });
  EXPECT_FALSE(bullet) << "removed at the end of the frame of its hits";
  EXPECT_EQ(range.events, (Events{"Shoot", "FirstDetected A", "FirstDetected B", "FirstDetected C",
                                  "TargetDetected A", "TargetHited A", "OnHit A", "TargetHited B",
                                  "OnHit B", "TargetHited C", "OnHit C"}))
      << "all in one frame, nearest first, and not ended by a hit";
}

// The first sweep of 20 units gathers the three walls together. A's OnHit removes B before B's
// turn comes, so the loop over the gathered hits has to check that a receiver still exists before
// it uses it.
TEST(BulletTest, AReceiverRemovedByAnEarlierHitOfTheSameSweepIsSkipped) {
  Range range;
  range.settings.DestroyWhenHit = false;
  NotingReceiver& first = range.Target("A", 10.0f);
  first.removeOnHit = &range.Target("B", 12.0f).gameObject();
  NotingReceiver& last = range.Target("C", 14.0f);
  range.Fire();
  range.test.Frames(1);
  EXPECT_EQ(range.events, (Events{"OnHit A", "OnHit C"}));
  EXPECT_EQ(first.hits + last.hits, 2);
}

// Three receivers stand within one sweep and the limit is two: A and B are hit, C is not, and the
// bullet ends although DestroyWhenHit is off.
TEST(BulletTest, HitCountMaxStopsProcessingAndEndsTheBullet) {
  Range range;
  range.settings.DestroyWhenHit = false;
  range.settings.HitCountMax = 2;
  NotingReceiver& a = range.Target("A", 10.0f);
  NotingReceiver& b = range.Target("B", 12.0f);
  NotingReceiver& c = range.Target("C", 14.0f);
  Ref<AS_Bullet> bullet = &range.Fire();
  range.test.Frames(1);
  EXPECT_EQ(a.hits + b.hits + c.hits, 2);
  EXPECT_EQ(c.hits, 0);
  EXPECT_FALSE(bullet);
}

// Both sinks can answer both messages and write to the same list, so the expected list also shows
// that each message is heard once, after the receiver's OnHit and with the damage first.
TEST(BulletTest, DamageReachesTheHitChainAndDoHitTheBulletsOwnNoReceiverNeeded) {
  Range range;
  range.settings.Damage = 25;
  range.bulletTemplate.AddComponent<MessageSink>().events = &range.events;
  GameObject& figure = range.scene().CreateObject("Figure");
  figure.AddComponent<MessageSink>().events = &range.events;
  NotingReceiver& part = range.Target("Part", 10.0f);
  // The figure has no collider of its own. The part is struck, and the figure's sink can hear of
  // it only as the part's parent.
  part.transform().SetParent(&figure.transform());
  range.Fire();
  range.test.Frames(1);
  EXPECT_EQ(range.events, (Events{"OnHit Part", "ApplyDamage " + std::to_string(25.0f), "DoHit"}));

  Range quiet;
  quiet.Target("Part", 10.0f);
  // Starts before the shot, so that a complaint about an unanswered message would be caught;
  // neither the part nor this bullet has a sink.
  platform::LogCapture log;
  Ref<AS_Bullet> bullet = &quiet.Fire();
  quiet.test.Frames(1);
  EXPECT_FALSE(bullet);
  EXPECT_EQ(log.Count("ApplyDamage") + log.Count("DoHit"), 0) << "unanswered messages stay quiet";
}

TEST(BulletTest, AHitRigidBodyIsPushedAlongTheBulletsDirection) {
  Range range;
  // Slanted on purpose: a push along a world axis, or along a fixed forward, would fail the
  // comparison below.
  const Vector3 direction = Vector3{1.0f, 0.0f, 2.0f}.Normalized();
  GameObject& crate = range.Wall("Crate", 0.0f, direction * 10.0f);
  // Turned to face the bullet, so the surface normal and the line of flight agree and the push
  // goes through the centre of the box.
  crate.transform().SetRotation(Quaternion::LookRotation(direction));
  auto& crateBody = crate.AddComponent<platform::Rigidbody>();
  crateBody.SetUseGravity(false);
  crateBody.SetMass(2.0f);
  range.Fire(direction);
  range.test.Frames(2);
  const Vector3 velocity = crateBody.velocity();
  ASSERT_GT(velocity.Magnitude(), 0.0f);
  EXPECT_TRUE(ApproxEqual(velocity.Normalized(), direction, kBulletEpsilon)) << velocity;
  // A force of 3000 acting for one physics step on a mass of 2 gives 3000 * step / 2; a step of
  // 0.02 s would make that 30 units per second.
  EXPECT_NEAR(velocity.Magnitude(), 3000.0f * range.test->time().fixedDeltaTime() / 2.0f, 0.5f);
}

// A receiver takes over the choice of effect entirely: with one of its own it shows that, and
// without one nothing is made, even though the bullet carries "Spark". A wall without a receiver
// falls back to the bullet's effect.
TEST(BulletTest, ImpactEffectsComeFromTheReceiverOrTheBulletAndStickForSevenSeconds) {
  struct Case {
    bool receiver;
    bool receiverEffect;
    bool sticky;
    const char* expected;  // the effect made, or none
  };
  const Case cases[] = {
      {false, false, false, "Spark"},
      {false, false, true, "Spark"},
      {true, true, true, "Blood"},
      {true, false, false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.receiver ? "receiver" : "bare") + (c.sticky ? " sticky" : ""));
    Range range;
    range.settings.ParticleHit = &range.Template("Spark");
    range.settings.ParticleSticky = c.sticky;
    GameObject* wall = &range.Wall("Wall", 10.0f);
    if (c.receiver) {
      auto& receiver = wall->AddComponent<AS_BulletHiter>();
      if (c.receiverEffect) receiver.ParticleHit = &range.Template("Blood");
    }
    // Turns the wall about the line of flight, so the struck face still points at the shooter. The
    // effect's world pose must come out the same whether or not it is parented to this turned
    // wall.
    wall->transform().SetEulerAngles({0.0f, 0.0f, 30.0f});
    range.Fire();
    range.test.Frames(1);
    const float hitAt = range.test->time().time();
    // The templates bear these names as well, but Find does not return them: in the case that
    // expects no effect both results are null while the "Spark" template exists.
    GameObject* spark = range.test->Find("Spark");
    GameObject* blood = range.test->Find("Blood");
    if (!c.expected) {
      EXPECT_FALSE(spark || blood);
      continue;
    }
    Ref<GameObject> effect = range.test->Find(c.expected);
    ASSERT_TRUE(effect);
    EXPECT_EQ(spark && blood, false) << "one effect per hit";
    EXPECT_TRUE(ApproxEqual(effect->transform().position(), {0.0f, 0.0f, 9.75f}, kBulletEpsilon));
    EXPECT_TRUE(ApproxEqual(effect->transform().forward(), -Vector3::Forward(), kBulletEpsilon))
        << "along the surface normal, towards the shooter";
    EXPECT_EQ(effect->transform().parent(), c.sticky ? &wall->transform() : nullptr);
    // The limit is raised from the default 5 seconds because the effect outlives that.
    range.RunUntil([&] { return !effect; }, 10.0f);
    EXPECT_NEAR(range.test->time().time() - hitAt, AS_Bullet::kImpactLife, 0.05f);
  }
}

// The mark lies at the same point as an impact effect but faces into the wall, tilted down: (0,
// -0.2, 1) scaled to unit length is about (0, -0.196, 0.981).
TEST(BulletTest, TheReceiversDecayMarkIsLeftAtTheHitForItsDuration) {
  Range range;
  NotingReceiver& target = range.Target("Target", 10.0f);
  target.DecayFX = &range.Template("Decay");
  target.DecayDuration = 2.0f;
  range.Fire();
  range.test.Frames(1);
  const float hitAt = range.test->time().time();
  Ref<GameObject> mark = range.test->Find("Decay");
  ASSERT_TRUE(mark);
  EXPECT_TRUE(ApproxEqual(mark->transform().position(), {0.0f, 0.0f, 9.75f}, kBulletEpsilon));
  const Vector3 dipped = Vector3{0.0f, -0.2f, 1.0f}.Normalized();
  EXPECT_TRUE(ApproxEqual(mark->transform().forward(), dipped, kBulletEpsilon))
      << mark->transform().forward();
  range.RunUntil([&] { return !mark; });
  EXPECT_NEAR(range.test->time().time() - hitAt, 2.0f, 0.05f);
}

// No target stands in the way, so only LifeTime can end the flight. Its end has to undo the state
// of the bullet view: the gun's flag, the static follow flag and the camera's place.
TEST(BulletTest, ABulletThatMeetsNothingGoesAfterItsLifetimeAndSendsTheFollowCameraHome) {
  Range range;
  scenes::RiflePart rifle = scenes::BuildRiflePart(range.scene());
  range.settings.LifeTime = 2;
  // The rifle needs a frame before Gun::instance is set, and the checks at the end depend on that
  // instance being this rifle's gun.
  range.test.Frames(1);
  ASSERT_EQ(weapon::Gun::instance.Get(), rifle.gun);

  AS_Bullet& flight = range.Fire();
  Ref<GameObject> bullet = &flight.gameObject();
  rifle.gun->bullet = bullet.Get();
  rifle.gun->tempChk = true;
  // Static, so it is shared across tests; it is set here by hand because a value left by another
  // test must not decide the outcome.
  bulletcam::follow::followChk = true;
  platform::Transform& followCam = rifle.followCam->transform();
  // The camera rides on the bullet, so the ending must detach it and put it back at followHome.
  followCam.SetParent(&bullet->transform());
  const float firedAt = range.test->time().time();

  range.RunUntil([&] { return !bullet; });
  EXPECT_NEAR(range.test->time().time() - firedAt, 2.0f, 0.05f);
  EXPECT_FALSE(bulletcam::follow::followChk);
  EXPECT_FALSE(rifle.gun->tempChk);
  EXPECT_FALSE(followCam.IsChildOf(range.bulletTemplate.transform()));
  EXPECT_TRUE(ApproxEqual(followCam.position(), rifle.followHome->position(), kBulletEpsilon))
      << "back home";
}

// The sweep has a floor of two units: at speed 0 a step covers nothing, and at 10 it covers far
// less than that. The drawn line carries the length in its name and in the distance between its
// two points.
TEST(BulletTest, ABulletAtRestBetweenStepsStillSweepsTwoUnits) {
  for (float speed : {0.0f, 10.0f}) {
    SCOPED_TRACE(speed);
    Range range;
    range.settings.MuzzleVelocity = speed;
    range.settings.lineRenderer = &range.Template("Laser");
    range.settings.lineRenderer->AddComponent<platform::LineRenderer>();
    platform::LogCapture log;
    range.Fire();
    range.test.Frames(3);
    EXPECT_TRUE(log.Contains("Shoot with size 20"));
    EXPECT_TRUE(log.Contains("Shoot with size 2"));
    GameObject* line = range.test->Find("laser 2 direction (0, 0, 1)");
    ASSERT_TRUE(line);
    const auto& points = line->GetComponent<platform::LineRenderer>()->positions();
    ASSERT_EQ(points.size(), 2u);
    EXPECT_NEAR((points[1] - points[0]).Magnitude(), 2.0f, kBulletEpsilon);
  }

  // A slow bullet past a receiver that appears 1.5 units behind its front.
  Range range;
  range.settings.MuzzleVelocity = 10.0f;
  AS_Bullet& flight = range.Fire();
  range.test.Frames(30);
  const float front = flight.transform().position().z;
  // Keeps the hit point ahead of the muzzle: the near face lies 1.55 behind the front, and a point
  // behind the start would be ignored.
  ASSERT_GT(front, 2.0f);
  NotingReceiver& passed = range.Target("Passed", front - 1.5f);
  // Thins the wall from 0.5 to 0.1, which brings its near face from 1.75 to 1.55 units behind the
  // front. The bullet can then fly another 0.45 units, 0.045 s at this speed, before the two-unit
  // sweep no longer reaches that face.
  passed.transform().SetLocalScale({1.0f, 1.0f, 0.2f});
  range.test.Frames(3);
  EXPECT_EQ(passed.hits, 1);
}

// Far from the world's origin each short step of a float position rounds the same way.
TEST(BulletTest, ALongSlowMotionShotFarFromTheOriginKeepsToItsLine) {
  // Near x = 9000 floats are about 0.001 apart. A step covers 790 * 0.0002 = 0.158 units, so 600
  // units take some 3800 steps; rounding by up to 0.0005 the same way each time could add up to
  // nearly 2 units, while the head is only 0.2 wide.
  Range range;
  range.settings.MuzzleVelocity = 790.0f;
  const Vector3 from{9000.0f, 40.0f, 0.0f};
  const Vector3 direction = Vector3{-0.51f, -0.0355f, 0.86f}.Normalized();
  // A head-sized receiver 600 m out on the line.
  NotingReceiver& head = range.Target("Head", 0.0f, from + direction * 600.0f);
  head.transform().SetLocalScale({0.1f, 0.1f, 0.4f});
  platform::Time& time = range.test->time();
  time.SetTimeScale(0.01f);
  time.SetFixedDeltaTime(0.0002f);
  const Ref<AS_Bullet> bullet = &range.Fire(direction, from);
  // One game second is enough: 600 units at 790 per second take about 0.76 s.
  range.RunUntil([&] { return !bullet; }, 1.0f);
  EXPECT_EQ(head.hits, 1);
}

TEST(BulletTest, AFallingBulletFirstSightsAReceiverBelowItsStraightLine) {
  for (bool gravity : {true, false}) {
    SCOPED_TRACE(gravity);
    Range range;
    range.AddPreset();
    range.body.SetUseGravity(gravity);
    range.settings.MuzzleVelocity = 100.0f;
    const float drop = 0.5f * 9.81f;  // after 1 s, 100 units on
    ASSERT_NEAR(range.test->Service<platform::PhysicsWorld>().gravity().y, -9.81f, kBulletEpsilon);
    range.Target("Low", 100.0f, {0.0f, -drop, 0.0f}).transform().SetLocalScale({1.0f, 0.5f, 1.0f});
    platform::LogCapture log;
    range.Fire();
    range.test.Frames(1);
    EXPECT_EQ(log.Contains("Bullet Script First bool detected :"), gravity);
    const Events expected = gravity ? Events{"Shoot", "FirstDetected Low"} : Events{"Shoot"};
    EXPECT_EQ(range.events, expected);
  }
}

// The pitch is the time scale with a floor of one half: 0.25 gives 0.5, while 0.8 and 1 pass
// unchanged.
TEST(BulletTest, AddAudioPlaysOneOfItsSoundsPitchedWithTimeButNeverBelowHalf) {
  struct Case {
    float timeScale;
    float pitch;
  };
  for (Case c : {Case{0.25f, 0.5f}, Case{0.8f, 0.8f}, Case{1.0f, 1.0f}}) {
    SCOPED_TRACE(c.timeScale);
    Range range;
    auto& receiver = range.Wall("Wall", 10.0f).AddComponent<AS_BulletHiter>();
    for (const char* name : {"ping", "thud"}) {
      receiver.Sounds.push_back(
          platform::AudioClip::Create(name, 8000, 1, std::vector<float>(800)));
    }
    range.test->time().SetTimeScale(c.timeScale);
    const Vector3 point{1.0f, 2.0f, 3.0f};
    receiver.AddAudio(point);
    range.test.Frames(1);

    const auto sounds = range.test->FindObjectsOfType<bulletcam::AS_SoundOnHit>();
    ASSERT_EQ(sounds.size(), 1u);
    Ref<GameObject> sound = &sounds[0]->gameObject();
    EXPECT_EQ(sound->transform().position(), point);
    EXPECT_EQ(sound->transform().rotation(), Quaternion::Identity());
    const auto* source = sound->GetComponent<platform::AudioSource>();
    ASSERT_TRUE(source);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_TRUE(source->clip() == receiver.Sounds[0] || source->clip() == receiver.Sounds[1]);
    EXPECT_FLOAT_EQ(source->pitch(), c.pitch);
    range.test->time().SetTimeScale(0.1f);
    range.test.Frames(1);
    EXPECT_FLOAT_EQ(source->pitch(), 0.5f) << "follows the time scale each frame";
    range.test->time().SetTimeScale(1.0f);
    // The object goes after about 3 game seconds, not when its clip ends. AddAudio ran before the
    // first frame, so the engine's clock can be compared with 3 directly.
    range.RunUntil([&] { return !sound; });
    EXPECT_NEAR(range.test->time().time(), 3.0f, 0.1f);
  }

  // With no sounds to choose from, the object and its source are still made but nothing plays;
  // picking from the empty list must be avoided.
  Range silent;
  auto& receiver = silent.Wall("Wall", 10.0f).AddComponent<AS_BulletHiter>();
  receiver.AddAudio(Vector3::Zero());
  silent.test.Frames(1);
  const auto sounds = silent.test->FindObjectsOfType<bulletcam::AS_SoundOnHit>();
  ASSERT_EQ(sounds.size(), 1u);
  const auto* source = sounds[0]->gameObject().GetComponent<platform::AudioSource>();
  ASSERT_TRUE(source);
  EXPECT_FALSE(source->isPlaying());
}

}  // namespace
