#pragma once

#include <string_view>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace bulletcam {

/// One look straight ahead of a bullet's probe: the nearest collider within
/// the probe's length on the default layers, told apart as a target (its
/// object carries a bullet-hit receiver) or an obstacle (anything else).
class ProbeRay {
 public:
  enum class Outcome { Nothing, Target, Obstacle };

  /// The follow mode is on and the probe rides the bullet the rifle follows:
  /// an older bullet still in flight must not end a newer one's follow.
  static bool Followed(const platform::Component& probe);

  /// From the probe's world position along its forward.
  static ProbeRay Cast(const platform::Component& probe, float length);

  Outcome outcome() const { return outcome_; }
  /// The object the ray met; null when it met nothing.
  const platform::GameObject* object() const { return object_; }

  /// The answer of the single-ray probes: an obstacle ends the follow; a
  /// target is logged after `logText` and asks for slow motion. True when
  /// the target's request went through.
  bool SlowTimeAtTarget(std::string_view logText, float timeValue) const;

 private:
  Outcome outcome_ = Outcome::Nothing;
  const platform::GameObject* object_ = nullptr;
};

}  // namespace bulletcam
