#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/Animated.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimationPlayer.h"
#include "platform/animation/AnimationState.h"
#include "platform/scene/Component.h"

namespace platform {

/// Whether an animation may pause while nothing of it is on screen.
enum class AnimationCullingType {
  /// Animates even when off screen.
  AlwaysAnimate,
  /// The renderer pauses it while its renderers are off screen; headless, it always animates.
  BasedOnRenderers,
};

/// Plays named clips on its object and the object's children: play, queue
/// and cross-fade, clip events that call operations of the object's
/// components, and normalised time to tell how far a clip has played.
class Animation : public Cloneable<Animation>, private Animated {
 public:
  Animation() = default;
  /// Copies the clips and settings, nothing of what is playing.
  Animation(const Animation& other);

  // Scene-set fields
  /// The default clip, which Play() plays and playAutomatically starts.
  std::shared_ptr<const AnimationClip> clip;
  /// Plays the default clip each time the component is enabled.
  bool playAutomatically = true;
  AnimationCullingType cullingType = AnimationCullingType::BasedOnRenderers;

  // Clips
  /// Adds a state of that name playing the clip; a state of that name gets the new clip. Null is
  /// refused.
  void AddClip(std::shared_ptr<const AnimationClip> clip, std::string name);
  /// The clip of the state of that name, or null.
  std::shared_ptr<const AnimationClip> GetClip(std::string_view name) const;
  std::size_t GetClipCount() const { return player_.states().size(); }
  /// The state of that name, or null with a log line (once per name).
  AnimationState* State(std::string_view name);
  AnimationState* operator[](std::string_view name) { return State(name); }

  // Playback; an unknown name is logged once and changes nothing
  /// Plays the default clip.
  bool Play(PlayMode mode = PlayMode::StopSameLayer);
  /// Plays at full weight and stops the others of its layer (or all); a playing state is not
  /// rewound.
  bool Play(std::string_view name, PlayMode mode = PlayMode::StopSameLayer);
  /// Plays after the others of its layer have finished; the state, or null.
  AnimationState* PlayQueued(std::string_view name, QueueMode queue = QueueMode::CompleteOthers,
                             PlayMode mode = PlayMode::StopSameLayer);
  /// Fades the state in and the others of its layer (or all) out over that
  /// many seconds; those faded out stop.
  bool CrossFade(std::string_view name, float fadeLength = 0.3f,
                 PlayMode mode = PlayMode::StopSameLayer);
  /// Stops and rewinds every state and drops what was queued.
  void Stop();
  void Stop(std::string_view name);
  bool IsPlaying(std::string_view name) const;
  bool isPlaying() const { return player_.isPlaying(); }
  /// Writes the current pose now, without advancing time.
  void Sample() { player_.Sample(gameObject()); }

 private:
  void OnEnable() override;
  void OnDisable() override;
  void Animate(float deltaTime) override;
  AnimationState* Resolve(std::string_view name);
  void ReportOnce(std::string fault);

  AnimationPlayer player_;
  std::vector<std::string> reported_;
  bool registered_ = false;
};

}  // namespace platform
