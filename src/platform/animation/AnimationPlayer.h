#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimationState.h"
#include "platform/base/Quaternion.h"
#include "platform/base/Vector3.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"

namespace platform {

class Component;
class GameObject;

/// Which other states a play or a cross-fade stops.
enum class PlayMode { StopSameLayer, StopAll };
/// When a queued state starts.
enum class QueueMode {
  /// Once no other state of its layer is playing.
  CompleteOthers,
  /// At once, from its start.
  PlayNow,
};

/// Playback of named clip states on one object: play, queue, cross-fade,
/// clip events and the blended pose written to the object's hierarchy. The
/// animation and animator components each own one.
class AnimationPlayer {
 public:
  AnimationPlayer() = default;
  /// Copies each state's clip and settings, nothing of its playback.
  AnimationPlayer(const AnimationPlayer& other);
  AnimationPlayer& operator=(const AnimationPlayer&) = delete;

  // States
  /// Adds a stopped state; an existing state of that name takes the new clip instead.
  AnimationState& Add(std::shared_ptr<const AnimationClip> clip, std::string name);
  AnimationState* Find(std::string_view name) const;
  const std::vector<std::unique_ptr<AnimationState>>& states() const { return states_; }

  // Playback
  /// Plays at full weight and stops the others at once; a playing state is not rewound.
  void Play(AnimationState& state, PlayMode mode);
  /// Fades the state in and the others out over that many seconds; faded-out states stop.
  void CrossFade(AnimationState& state, float fadeLength, PlayMode mode);
  void PlayQueued(AnimationState& state, QueueMode queue, PlayMode mode);
  /// Stops and rewinds every state and forgets the queue.
  void Stop();
  void Stop(AnimationState& state);
  bool isPlaying() const;

  // Each frame
  /// Advances times and fades, calls the events passed on the owner's
  /// object, starts queued states, then writes the pose.
  void Advance(float deltaTime, Component& owner);
  /// Writes the blended pose of the playing states at their current times.
  void Sample(GameObject& root);

 private:
  // One animated property of one transform, shared by the states that drive it.
  struct Channel {
    std::string path;
    AnimatedProperty property;
    std::size_t target;  // into targets_; kMissing when the path leads nowhere
    float rest = 0;      // the value before animation, which unclaimed weight blends to
    float layerWeight = 0;
    float layerValue = 0;
    float value = 0;
    float remaining = 1;
    bool touched = false;
  };
  struct Target {
    Ref<Transform> transform;
    // The Euler angles last written, so that angles are not re-read through
    // a quaternion, which may give an equivalent but different triple.
    Vector3 lastEuler;
    Quaternion lastRotation;
    bool wroteRotation = false;
    // This sample's values, started from the transform's own.
    Vector3 position, euler, scale;
    bool touched = false;
  };
  struct Queued {
    AnimationState* state;
    PlayMode mode;
  };
  struct Contribution {
    AnimationState* state;
    float time;
    float weight;
  };
  struct Crossing {
    double time;
    std::size_t event;
  };
  static constexpr std::size_t kMissing = static_cast<std::size_t>(-1);

  void Start(AnimationState& state, float weight);
  void StopState(AnimationState& state);
  void StopOthers(const AnimationState& kept, PlayMode mode);
  bool LayerBusy(int layer) const;
  void AdvanceState(AnimationState& state, float deltaTime, Component& owner);
  // The events met since `from`, in the order playback meets them.
  static std::vector<Crossing> EventsPassed(const AnimationState& state, const AnimationClip& clip,
                                            double from);
  void Fade(AnimationState& state, float deltaTime);
  void FireEvent(AnimationState& state, const AnimationClip& clip, std::size_t index,
                 Component& owner);
  void StartQueued();

  void Bind(AnimationState& state, GameObject& root);
  std::size_t ChannelFor(const CurveBinding& binding, GameObject& root, const std::string& clip);
  void BlendLayer(std::size_t first, std::size_t end);
  void Write();

  std::vector<std::unique_ptr<AnimationState>> states_;
  std::vector<Queued> queue_;
  std::vector<Channel> channels_;
  std::vector<Target> targets_;
  std::vector<Contribution> contributions_;  // kept between samples to reuse the memory
};

}  // namespace platform
