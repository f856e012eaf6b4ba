#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/AnimationClip.h"

namespace platform {

class AnimationCurve;

/// The playback of one clip under a name on one animated object: where it
/// is, how fast it runs and how much it counts in the blended pose.
///
/// Time keeps running past the clip's end for looping, ping-pong and
/// clamped clips, so a looping clip's normalised time reads 2.5 halfway
/// through its third pass; a clip played once stops at its end and rewinds.
class AnimationState {
 public:
  AnimationState(std::string name, std::shared_ptr<const AnimationClip> clip);

  const std::string& name() const { return name_; }
  const std::shared_ptr<const AnimationClip>& clip() const { return clip_; }
  /// The clip's length in seconds.
  float length() const { return clip_->length(); }

  // Position (non-finite values are refused with a log line)
  /// Seconds since the state started, times its speed.
  float time() const { return static_cast<float>(time_); }
  void SetTime(float seconds);
  /// Time over length; 0 for a clip without length.
  float normalizedTime() const;
  void SetNormalizedTime(float normalizedTime);

  // Settings
  float speed() const { return speed_; }
  /// Negative speeds play backwards.
  void SetSpeed(float speed);
  WrapMode wrapMode() const { return wrapMode_; }
  void SetWrapMode(WrapMode mode) { wrapMode_ = mode; }
  /// States on higher layers take their share of the pose first.
  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }

  // Blending
  float weight() const { return weight_; }
  /// Negative weights are taken as 0.
  void SetWeight(float weight);
  /// Whether it is playing; disabling it pauses it where it is.
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }

 private:
  friend class AnimationPlayer;

  // A curve of the clip and the player's channel it drives.
  struct Binding {
    std::size_t channel;
    const AnimationCurve* curve;
  };

  bool Refuses(float value, const char* what) const;
  void SetClip(std::shared_ptr<const AnimationClip> clip);

  std::string name_;
  std::shared_ptr<const AnimationClip> clip_;
  double time_ = 0;  // an accumulator: a looping state runs for hours
  float speed_ = 1;
  float weight_ = 0;
  bool enabled_ = false;
  WrapMode wrapMode_;
  int layer_ = 0;

  // Playback, owned by the player.
  float fadeTarget_ = 0;
  float fadeRate_ = 0;  // weight per second; 0 when not fading
  bool stopWhenFadedOut_ = false;
  bool atPassStart_ = true;      // events exactly at the current time are still due
  bool endPosePending_ = false;  // stopped at its end this frame: its last pose is still drawn
  float endPoseTime_ = 0;
  std::uint64_t generation_ = 0;  // changes when it starts, stops or changes clip
  bool bound_ = false;
  std::vector<Binding> bindings_;
  std::vector<bool> reportedEvents_;
};

}  // namespace platform
