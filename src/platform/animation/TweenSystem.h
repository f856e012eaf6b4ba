#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "platform/base/Quaternion.h"
#include "platform/base/Vector3.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"

namespace platform {

struct EngineSide;

/// Names one started tween; it reads as not running once the tween ends,
/// is replaced or killed. A default handle names nothing.
class TweenHandle {
 public:
  TweenHandle() = default;
  explicit operator bool() const { return id_ != 0; }

 private:
  friend class TweenSystem;
  TweenHandle(const Transform* transform, int property, std::uint64_t id)
      : transform_(transform), property_(property), id_(id) {}

  const Transform* transform_ = nullptr;  // a lookup key, never followed
  int property_ = 0;
  std::uint64_t id_ = 0;
};

/// Moves and turns transforms over a time in scaled seconds (time scale 0
/// freezes them), eased out: progress p after a fraction t of the time is
/// 1 - (1 - t)^3, fast at first and settling into the end at rest.
///
/// One tween per property and transform: position (MoveTo) and rotation
/// (LookAt, RotateTo). A new tween of a property replaces the running one from
/// wherever the old one had got to, so a tween restarted every frame glides
/// instead of snapping; tweens of the two properties run together. Tweens of
/// an object inactive in the hierarchy wait; those of a removed object are
/// dropped without their callback.
class TweenSystem {
 public:
  using Callback = std::function<void()>;

  // Starting. Zero or negative seconds jump to the end at once; the callback
  // runs when the tween ends, never when it is replaced or killed.
  /// Moves to a world point in a straight line.
  TweenHandle MoveTo(Transform& transform, Vector3 worldPoint, float seconds,
                     Callback onComplete = {});
  /// Turns until forward points at the world point, with up kept near world up;
  /// the goal follows the transform if it moves meanwhile.
  TweenHandle LookAt(Transform& transform, Vector3 worldPoint, float seconds,
                     Callback onComplete = {});
  /// Turns to a world rotation given as Euler degrees, the shortest way.
  TweenHandle RotateTo(Transform& transform, Vector3 eulerDegrees, float seconds,
                       Callback onComplete = {});

  // Control.
  /// Stops the tween where it is; a handle that no longer runs is ignored.
  void Kill(TweenHandle handle);
  /// Stops every tween of the transform where it is.
  void KillAll(const Transform& transform);
  bool IsRunning(TweenHandle handle) const;
  std::size_t runningCount() const { return tweens_.size(); }

  /// The frame's tween step: advances every tween by the scaled delta.
  void Update(float deltaTime, const EngineSide&);

  /// The ease-out curve: 0 at 0, 1 at 1, slope 3 at the start and 0 at the end.
  static float EaseOut(float t);

 private:
  enum class Property { Position, Rotation };
  enum class Goal { Point, Facing, Rotation };
  struct Key {
    const Transform* transform;
    Property property;
    friend bool operator==(const Key&, const Key&) = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& key) const;
  };
  struct Tween {
    Ref<Transform> transform;
    Goal goal;
    Vector3 startPosition;
    Quaternion startRotation;
    Vector3 target;  // the point, or the Euler degrees
    double duration;
    double elapsed = 0;
    std::uint64_t id;
    Callback onComplete;
  };

  TweenHandle Start(Transform& transform, Goal goal, Vector3 target, float seconds,
                    Callback onComplete);
  static Property PropertyOf(Goal goal) {
    return goal == Goal::Point ? Property::Position : Property::Rotation;
  }
  static Quaternion EndRotation(const Tween& tween, const Transform& transform);
  /// Places the transform at the tween's progress; true once it is at the end.
  static bool Advance(Tween& tween, Transform& transform, double deltaTime);

  std::unordered_map<Key, Tween, KeyHash> tweens_;
  std::vector<Key> finished_;          // reused between updates
  std::vector<Callback> completions_;  // run after the pass: they may start tweens
  std::uint64_t nextId_ = 1;
};

}  // namespace platform
