#include "platform/animation/TweenSystem.h"

#include <cmath>
#include <utility>

#include "platform/base/Log.h"
#include "platform/scene/GameObject.h"

namespace platform {

namespace {

// Float deltas summed over a tween's time fall short of it by rounding; without
// this slack a tween could need one frame more than its time.
constexpr double kEndSlack = 1e-6;

bool IsFinite(Vector3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

std::size_t TweenSystem::KeyHash::operator()(const Key& key) const {
  return std::hash<const void*>()(key.transform) ^ static_cast<std::size_t>(key.property);
}

float TweenSystem::EaseOut(float t) {
  const float rest = 1.0f - Mathf::Clamp01(t);
  return 1.0f - rest * rest * rest;
}

TweenHandle TweenSystem::MoveTo(Transform& transform, Vector3 worldPoint, float seconds,
                                Callback onComplete) {
  return Start(transform, Goal::Point, worldPoint, seconds, std::move(onComplete));
}

TweenHandle TweenSystem::LookAt(Transform& transform, Vector3 worldPoint, float seconds,
                                Callback onComplete) {
  return Start(transform, Goal::Facing, worldPoint, seconds, std::move(onComplete));
}

TweenHandle TweenSystem::RotateTo(Transform& transform, Vector3 eulerDegrees, float seconds,
                                  Callback onComplete) {
  return Start(transform, Goal::Rotation, eulerDegrees, seconds, std::move(onComplete));
}

TweenHandle TweenSystem::Start(Transform& transform, Goal goal, Vector3 target, float seconds,
                               Callback onComplete) {
  if (!IsFinite(target)) {
    Log::Write("Tween of '" + transform.gameObject().name() + "' to a non-finite goal ignored");
    return {};
  }
  const Key key{&transform, PropertyOf(goal)};
  const std::uint64_t id = nextId_++;
  Tween tween{Ref<Transform>(transform),
              goal,
              transform.position(),
              transform.rotation(),
              target,
              seconds,
              /*elapsed=*/0,
              id,
              std::move(onComplete)};
  const TweenHandle handle(&transform, static_cast<int>(key.property), id);
  if (!(seconds > 0)) {  // NaN too
    tweens_.erase(key);
    tween.duration = 0;
    Advance(tween, transform, 0);
    if (tween.onComplete) tween.onComplete();
    return handle;
  }
  // Replacing assigns into the existing node: a tween restarted every frame allocates nothing.
  tweens_.insert_or_assign(key, std::move(tween));
  return handle;
}

void TweenSystem::Kill(TweenHandle handle) {
  const auto found = tweens_.find({handle.transform_, static_cast<Property>(handle.property_)});
  if (found != tweens_.end() && found->second.id == handle.id_) tweens_.erase(found);
}

void TweenSystem::KillAll(const Transform& transform) {
  for (Property property : {Property::Position, Property::Rotation}) {
    tweens_.erase({&transform, property});
  }
}

bool TweenSystem::IsRunning(TweenHandle handle) const {
  const auto found = tweens_.find({handle.transform_, static_cast<Property>(handle.property_)});
  return found != tweens_.end() && found->second.id == handle.id_ && found->second.transform;
}

void TweenSystem::Update(float deltaTime, const EngineSide&) {
  for (auto& [key, tween] : tweens_) {
    Transform* transform = tween.transform.Get();
    if (!transform) {
      finished_.push_back(key);
      continue;
    }
    if (!transform->gameObject().activeInHierarchy()) continue;
    if (Advance(tween, *transform, deltaTime)) {
      finished_.push_back(key);
      if (tween.onComplete) completions_.push_back(std::move(tween.onComplete));
    }
  }
  for (const Key& key : finished_) tweens_.erase(key);
  finished_.clear();
  std::vector<Callback> due;
  due.swap(completions_);
  for (const Callback& callback : due) callback();
}

Quaternion TweenSystem::EndRotation(const Tween& tween, const Transform& transform) {
  if (tween.goal == Goal::Rotation) return Quaternion::Euler(tween.target);
  const Vector3 direction = tween.target - transform.position();
  // Standing on the point there is no direction to face: stay as started.
  if (direction.Magnitude() < Mathf::kMinDirectionMagnitude) return tween.startRotation;
  return Quaternion::LookRotation(direction);
}

bool TweenSystem::Advance(Tween& tween, Transform& transform, double deltaTime) {
  tween.elapsed += deltaTime;
  const bool done = tween.elapsed + kEndSlack >= tween.duration;
  const float progress = done ? 1.0f : EaseOut(static_cast<float>(tween.elapsed / tween.duration));
  if (tween.goal == Goal::Point) {
    transform.SetPosition(
        done ? tween.target : Vector3::LerpUnclamped(tween.startPosition, tween.target, progress));
  } else {
    const Quaternion end = EndRotation(tween, transform);
    transform.SetRotation(done ? end : Quaternion::Slerp(tween.startRotation, end, progress));
  }
  return done;
}

}  // namespace platform
