/*
 * Flies a bullet and finds what it meets by ray sweeps instead of contact events. Awake picks a
 * camera preset, Start sweeps from the launch point and, if nothing was met, looks further ahead
 * for a target, and each physics step then places the bullet on its computed path and sweeps the
 * stretch behind it. Hits are filtered, sorted by distance and handled one by one until the bullet
 * is spent. Handlers and presets may remove the bullet or a collider, so IsAlive and the
 * references are tested again after such calls.
 */
#include "bulletcam/AS_Bullet.h"

#include <algorithm>
#include <cmath>

#include "bulletcam/AS_ActionCamera.h"
#include "bulletcam/AS_ActionPreset.h"
#include "bulletcam/AS_BulletHiter.h"
#include "bulletcam/casthit.h"
#include "core/TextForm.h"
#include "platform/base/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/scene/MessageArgument.h"
#include "platform/scene/World.h"
#include "weapon/Gun.h"

namespace bulletcam {

using platform::Collider;
using platform::GameObject;
using platform::Quaternion;
using platform::RaycastHit;
using platform::Ref;
using platform::Vector3;

namespace {

bool Contains(const std::vector<std::string>& tags, std::string_view tag) {
  return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

void FaceAlong(platform::Transform& transform, Vector3 direction) {
  // A zero direction has no rotation; the transform then keeps the one it had.
  if (direction.SqrMagnitude() > 0.0f) transform.SetRotation(Quaternion::LookRotation(direction));
}

}  // namespace

// Checks

bool AS_Bullet::tagCheck(std::string_view tag) const {
  return !Contains(IgnoreTag, tag);
}

bool AS_Bullet::tagDestroyerCheck(std::string_view tag) const {
  return Contains(DestroyerTag, tag);
}

// A test that also records: the first call for a collider returns true, later ones false, so a
// collider is handled once per bullet even when sweeps overlap.
bool AS_Bullet::hitedCheck(Collider& collider) {
  const bool seen = std::any_of(hittedList.begin(), hittedList.end(),
                                [&](const Ref<Collider>& hit) { return hit == &collider; });
  if (seen) return false;
  hittedList.emplace_back(collider);
  return true;
}

void AS_Bullet::Trailrendere() {
  if (auto* renderer = gameObject().GetComponent<platform::Renderer>()) renderer->SetEnabled(true);
}

// Hooks

void AS_Bullet::Awake() {
  initialPosition = transform().position();
  if (auto* rig = world().FindObjectOfType<AS_ActionCamera>()) {
    // Chosen here because the sweep and the look-aheads in Start already report to it.
    actionPreset = rig->GetPresets();
    if (actionPreset) actionPreset->Shoot(gameObject());
  }
  Trailrendere();
}

void AS_Bullet::Start() {
  const Vector3 forward = transform().forward();
  initialVelocity = forward * MuzzleVelocity;
  initialDirection = forward;
  pointShoot = transform().position();
  latestPosition = pointShoot;
  auto* body = gameObject().GetComponent<platform::Rigidbody>();
  if (body) {
    body->SetMass(1.0f);
    body->SetDrag(0.0f);
    body->SetAngularDrag(0.0f);
  }
  hited = false;
  firsthited = false;
  destroyed = false;
  // Only a shot that met nothing at once looks further ahead; with gravity on, it follows the
  // curve instead of a straight line.
  if (!RayShoot(true)) {
    if (body && body->useGravity()) {
      PredictionTrajectory();
    } else {
      FirstDetectTarget();
    }
  }
  if (!IsAlive()) return;
  world().RemoveAfter(gameObject(), static_cast<float>(LifeTime));
  if (body) body->SetVelocity(initialVelocity);
  FaceAlong(transform(), initialVelocity);
}

void AS_Bullet::FixedUpdate() {
  if (auto* body = gameObject().GetComponent<platform::Rigidbody>()) {
    // Moves the bullet before the sweep, which ends at its current position.
    FollowLaunchPath(*body);
    FaceAlong(transform(), body->velocity());
  }
  if (!destroyed) {
    RayShoot(false);
    if (!IsAlive()) return;
    if (!hited) RunningDetectTarget();
  }
  latestPosition = transform().position();
}

// Far from the world's origin a float position rounds each short slow-motion step the same
// way, and a long shot drifts decimetres off its line: the path is worked out from the launch.
void AS_Bullet::FollowLaunchPath(platform::Rigidbody& body) {
  if (body.isKinematic()) return;
  // Adds the step saved on the last call, then saves the current one, since slow motion changes
  // fixedDeltaTime between steps.
  flightSeconds_ += nextStep_;
  nextStep_ = world().time().fixedDeltaTime();
  const Vector3 gravity =
      body.useGravity() ? Service<platform::PhysicsWorld>().gravity() : Vector3::Zero();
  // Double holds off rounding until the final cast. Launched level at height 100 with a pull of
  // -9.81, the bullet is at 80.38 after 2 seconds.
  const double t = flightSeconds_;
  const auto along = [t](float start, float speed, float pull) {
    return static_cast<float>(start + speed * t + 0.5 * pull * t * t);
  };
  transform().SetPosition({along(pointShoot.x, initialVelocity.x, gravity.x),
                           along(pointShoot.y, initialVelocity.y, gravity.y),
                           along(pointShoot.z, initialVelocity.z, gravity.z)});
  // Keeps the body's velocity on the same curve, as the next sweep takes its direction from it.
  body.SetVelocity(initialVelocity + gravity * static_cast<float>(t));
}

void AS_Bullet::Update() {
  runningmMagnitude = Vector3::Distance(transform().position(), latestPosition);
  // RayShoot takes its sweep length from this, so a bullet at rest still gets one.
  if (runningmMagnitude == 0.0f) runningmMagnitude = kRestStretch;
}

void AS_Bullet::OnDestroy() {
  if (weapon::Gun* gun = weapon::Gun::instance.Get()) gun->BulletDestroyed(gameObject());
}

// The sweep

namespace {

struct Sweep {
  Vector3 origin;
  Vector3 direction;
  float length;
};

void DrawSweep(const GameObject& lineTemplate, const Sweep& sweep, platform::World& world) {
  GameObject& line = world.Instantiate(lineTemplate, sweep.origin, Quaternion::Identity());
  if (auto* renderer = line.GetComponent<platform::LineRenderer>()) {
    renderer->SetPositionCount(2);
    renderer->SetPosition(0, sweep.origin);
    renderer->SetPosition(1, sweep.origin + sweep.direction * sweep.length);
  }
  line.SetName("laser " + core::FloatText(sweep.length) + " direction " +
               core::VectorText(sweep.direction));
  world.RemoveAfter(line, AS_Bullet::kLineLife);
  platform::Log::Write("Shoot with size " + core::FloatText(sweep.length));
}

}  // namespace

bool AS_Bullet::RayShoot(bool first) {
  // The first sweep runs forward from the launch point; later ones run up to the bullet from
  // behind.
  Sweep sweep{initialPosition, initialDirection, std::max(FirstRaylength, kShortestSweep)};
  if (!first) {
    const auto* body = gameObject().GetComponent<platform::Rigidbody>();
    const Vector3 velocity = body ? body->velocity() : Vector3::Zero();
    sweep.direction =
        velocity.SqrMagnitude() > 0.0f ? velocity.Normalized() : transform().forward();
    sweep.length = std::max(runningmMagnitude, kShortestSweep);
    // At z 50, flying along +z with a length of 4, the sweep runs from 46 to 50.
    sweep.origin = transform().position() - sweep.direction * sweep.length;
  }
  if (lineRenderer) DrawSweep(*lineRenderer, sweep, world());

  const std::vector<RaycastHit> hits = Service<platform::PhysicsWorld>().RaycastAll(
      sweep.origin, sweep.direction, sweep.length, ignoreWalkThru);
  std::vector<casthit> candidates;
  // A hit's handlers may remove what the sweep met further on: colliders are
  // held by reference so that a removed one is skipped, never read.
  std::vector<Ref<Collider>> met(hits.size());
  for (std::size_t i = 0; i < hits.size(); ++i) {
    const RaycastHit& hit = hits[i];
    if (!hit.collider) continue;
    const Vector3 ahead = (hit.point - initialPosition).Normalized();
    const std::string& tag = hit.collider->gameObject().tag();
    if (!(Vector3::Dot(ahead, initialDirection) > kAheadDot)) continue;
    // hitedCheck stands last because it records the collider; one turned down by its tag stays
    // unrecorded.
    if (!tagCheck(tag) || tag == gameObject().tag() || !hitedCheck(*hit.collider)) continue;
    met[i] = hit.collider;
    candidates.push_back({static_cast<std::int32_t>(i),
                          Vector3::Distance(initialPosition, hit.point),
                          hit.collider->gameObject().name()});
    world().RemoveAtEndOfFrame(gameObject());
  }
  // RaycastAll promises no order, and the hit limit must be spent on the nearest colliders first.
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const casthit& a, const casthit& b) { return a.distance < b.distance; });

  bool processed = false;
  for (const casthit& candidate : candidates) {
    // A bullet that has ended passes through nothing behind its last hit.
    if (hitcount >= HitCountMax || destroyed) break;
    const auto index = static_cast<std::size_t>(candidate.index);
    if (!met[index]) continue;
    processed = true;
    ProcessHit(hits[index], *met[index], sweep.direction, first);
    if (!IsAlive()) return true;
  }
  // Reached at most once per bullet, as FixedUpdate stops sweeping once destroyed is set, so the
  // preset hears of the end a single time.
  if (destroyed) {
    if (actionPreset) actionPreset->OnBulletDestroy();
    world().RemoveAfter(gameObject(), kAfterHitLife);
  }
  return processed;
}

// Pushes the body, tells the receiver, damages the collider's object and places an effect, then
// decides whether the bullet ends. firsthited is set before the preset would be told, so a target
// met by the launch sweep causes no TargetHited.
void AS_Bullet::ProcessHit(const RaycastHit& hit, Collider& hitCollider, Vector3 direction,
                           bool first) {
  (first ? firsthited : hited) = true;
  Ref<Collider> collider = &hitCollider;
  // A copy, because the handlers below may remove the collider before the tag is needed at the
  // end.
  const std::string tag = collider->gameObject().tag();
  // Asked afresh rather than read from the hit: an earlier hit may have changed them.
  platform::Rigidbody* body = collider->attachedRigidbody();
  if (body) body->AddForce(direction * static_cast<float>(HitForce));

  const Quaternion surface = (body ? body->transform() : collider->transform()).rotation();
  GameObject* effect = nullptr;
  if (auto* receiver = collider->gameObject().GetComponent<AS_BulletHiter>()) {
    if (receiver->ParticleHit)
      effect = &world().Instantiate(*receiver->ParticleHit, hit.point, surface);
    Ref<AS_BulletHiter> met = receiver;
    if (actionPreset && !firsthited) actionPreset->TargetHited(*this, *met, hit.point);
    transform().SetPosition(hit.point);
    if (met) met->OnHit(hit, *this);
    // OnHit may have removed the collider, and with it the object to send to.
    if (collider) {
      collider->gameObject().SendMessageUpwards(
          DamageMethodName, platform::MessageArgument(static_cast<float>(Damage)));
    }
    if (IsAlive()) SendMessageUpwards(DoHitMethodName);
  } else if (ParticleHit) {
    effect = &world().Instantiate(*ParticleHit, hit.point, surface);
  }
  if (effect) PlaceImpact(*effect, hit.normal, collider);

  hitcount += 1;
  // With DestroyWhenHit off and HitCountMax 3, the first two hits let the bullet through and the
  // third ends it; a destroyer tag ends it at once.
  if (!DestroyWhenHit && hitcount < HitCountMax) {
    if (tagDestroyerCheck(tag)) destroyed = true;
  } else {
    destroyed = true;
  }
}

void AS_Bullet::PlaceImpact(GameObject& effect, Vector3 normal, const Ref<Collider>& collider) {
  FaceAlong(effect.transform(), normal);
  // A sticky effect moves with what was hit, but is still removed after kImpactLife.
  if (ParticleSticky && collider) effect.transform().SetParent(&collider->transform());
  world().RemoveAfter(effect, kImpactLife);
}

// The look-aheads

void AS_Bullet::FirstDetectTarget() {
  for (const RaycastHit& hit : Service<platform::PhysicsWorld>().RaycastAll(
           transform().position(), transform().forward(), DetectorLength)) {
    AS_BulletHiter* receiver = DetectableReceiver(hit);
    // The loop goes on after a report, so each receiver in the line is reported, unlike in
    // RunningDetectTarget.
    if (!receiver || !actionPreset || firsthited) continue;
    actionPreset->FirstDetected(*this, *receiver, hit.point);
    if (!IsAlive()) return;
  }
}

void AS_Bullet::RunningDetectTarget() {
  if (targetdetected) return;
  for (const RaycastHit& hit : Service<platform::PhysicsWorld>().RaycastAll(
           transform().position(), transform().forward(), RunningRaylength)) {
    AS_BulletHiter* receiver = DetectableReceiver(hit);
    if (!receiver || !actionPreset || firsthited) continue;
    // Set before the report, because the preset may remove the bullet; it limits the flight to one
    // report.
    targetdetected = true;
    actionPreset->TargetDetected(*this, *receiver, hit.point);
    return;
  }
}

// Tags are filtered as in RayShoot, but nothing is recorded, so a collider seen here can still be
// hit.
AS_BulletHiter* AS_Bullet::DetectableReceiver(const RaycastHit& hit) const {
  if (!hit.collider) return nullptr;
  const GameObject& object = hit.collider->gameObject();
  if (!tagCheck(object.tag()) || object.tag() == gameObject().tag()) return nullptr;
  return object.GetComponent<AS_BulletHiter>();
}

void AS_Bullet::PredictionTrajectory() {
  const auto* body = gameObject().GetComponent<platform::Rigidbody>();
  const float speed = initialVelocity.Magnitude();
  if (!(speed > 0.0f)) return;
  const Vector3 gravity =
      body && body->useGravity() ? Service<platform::PhysicsWorld>().gravity() : Vector3::Zero();
  // Makes each step about one unit long, matching the ray length in RayPrediction: at speed 200 dt
  // is 0.005, and a DetectorLength of 50 gives 50 steps.
  const float dt = 1.0f / speed;
  Vector3 position = initialPosition;
  Vector3 velocity = initialVelocity;
  const auto steps = static_cast<std::int32_t>(DetectorLength);
  for (std::int32_t step = 1; step <= steps; ++step) {
    const Vector3 next = position + velocity * dt + gravity * (0.5f * dt * dt);
    velocity += gravity * dt;
    // True stops the walk with no further read of the bullet, which the preset may have removed.
    if (RayPrediction(position, next, initialPosition, step)) return;
    position = next;
  }
}

bool AS_Bullet::RayPrediction(Vector3 lastPosition, Vector3 currentPosition,
                              Vector3 /*startPosition*/, std::int32_t /*step*/) {
  const Vector3 direction = (currentPosition - lastPosition).Normalized();
  for (const RaycastHit& hit :
       Service<platform::PhysicsWorld>().RaycastAll(lastPosition, direction, 1.0f)) {
    if (!hit.collider) continue;
    auto* receiver = hit.collider->gameObject().GetComponent<AS_BulletHiter>();
    if (!receiver) continue;
    if (!actionPreset || firsthited) return false;
    platform::Log::Write("Bullet Script First bool detected :");
    actionPreset->FirstDetected(*this, *receiver, hit.point);
    return true;
  }
  return false;
}

}  // namespace bulletcam
