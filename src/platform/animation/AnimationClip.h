#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimationCurve.h"

namespace platform {

/// What a state does when its time runs past the clip's end.
enum class WrapMode {
  /// Stops at the end and rewinds to the start.
  Once,
  Loop,
  /// Runs forwards and backwards in turn.
  PingPong,
  /// Holds the last pose and keeps playing.
  ClampForever,
};

/// The transform value a curve drives.
enum class AnimatedProperty {
  LocalPositionX,
  LocalPositionY,
  LocalPositionZ,
  LocalEulerAnglesX,
  LocalEulerAnglesY,
  LocalEulerAnglesZ,
  LocalScaleX,
  LocalScaleY,
  LocalScaleZ,
};

/// A curve bound to one property of the animated object or of a descendant,
/// named by its path from the animated object ("" for itself, "Rifle/Bolt").
struct CurveBinding {
  std::string path;
  AnimatedProperty property = AnimatedProperty::LocalPositionX;
  AnimationCurve curve;
};

/// A point of a clip at which playback calls a named operation of a
/// component on the animated object.
struct AnimationEvent {
  float time = 0;
  std::string operation;
};

/// Keyframed motion of an object's hierarchy, with events. Built once and
/// shared by every animation that plays it as `std::shared_ptr<const AnimationClip>`.
class AnimationClip {
 public:
  explicit AnimationClip(std::string name) : name_(std::move(name)) {}

  const std::string& name() const { return name_; }

  // Timing
  /// Seconds: the set length, or else the end of the longest curve.
  float length() const;
  /// A non-finite or negative length is refused with a log line.
  void SetLength(float seconds);
  float frameRate() const { return frameRate_; }
  /// A rate that is not positive and finite is refused with a log line.
  void SetFrameRate(float framesPerSecond);
  WrapMode wrapMode() const { return wrapMode_; }
  void SetWrapMode(WrapMode mode) { wrapMode_ = mode; }

  // Curves
  /// Binds a curve to a property at a path, replacing one bound there before.
  void SetCurve(std::string path, AnimatedProperty property, AnimationCurve curve);
  const std::vector<CurveBinding>& curves() const { return curves_; }

  // Events
  /// Adds an event in time order; a non-finite time is refused with a log line.
  void AddEvent(AnimationEvent event);
  const std::vector<AnimationEvent>& events() const { return events_; }

 private:
  std::string name_;
  std::optional<float> length_;
  float frameRate_ = 60;
  WrapMode wrapMode_ = WrapMode::Once;
  std::vector<CurveBinding> curves_;
  std::vector<AnimationEvent> events_;
};

}  // namespace platform
