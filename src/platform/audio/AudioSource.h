#pragma once

#include <memory>

#include "platform/scene/Component.h"

namespace platform {

class AudioClip;

/// Plays clips from its object: one main clip (Play) and any number of
/// layered one-shots (PlayOneShot). Playback runs in real time: the time
/// scale does not slow it, pitch does (the game sets the pitch from the time
/// scale where a sound should follow slow motion). Only while enabled in an
/// active object: disabling or removing it silences it at once.
class AudioSource : public Cloneable<AudioSource> {
 public:
  // Clip and level
  const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
  /// The main clip from the next Play on.
  void SetClip(std::shared_ptr<const AudioClip> clip) { clip_ = std::move(clip); }
  float volume() const { return volume_; }
  /// Clamped to [0, 1]; non-finite values are refused with a log line.
  void SetVolume(float volume);
  /// Playback rate: 2 plays twice as fast, an octave up.
  float pitch() const { return pitch_; }
  /// Negative or non-finite values are refused with a log line.
  void SetPitch(float pitch);
  bool mute() const { return mute_; }
  /// A muted source keeps playing, silently.
  void SetMute(bool mute) { mute_ = mute; }
  bool loop() const { return loop_; }
  /// The main clip starts over at its end; one-shots never loop.
  void SetLoop(bool loop) { loop_ = loop; }
  bool playOnAwake() const { return playOnAwake_; }
  /// Plays the main clip at its first frame (so a builder can set the clip after adding it).
  void SetPlayOnAwake(bool play) { playOnAwake_ = play; }

  // Placement
  float spatialBlend() const { return spatialBlend_; }
  /// 0 plays flat (2D), 1 fully placed by the listener (3D); clamped to [0, 1].
  void SetSpatialBlend(float blend);
  float minDistance() const { return minDistance_; }
  /// Full volume up to here; negative or non-finite values are refused with a log line.
  void SetMinDistance(float distance);
  float maxDistance() const { return maxDistance_; }
  /// No further fading beyond here; negative or non-finite values are refused with a log line.
  void SetMaxDistance(float distance);

  // Playback
  /// Starts the main clip from its beginning; one-shots keep sounding.
  void Play();
  /// Layers a clip over whatever plays, at the source's volume times `volumeScale` (0 to 1).
  void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1);
  /// Ends the main clip and every one-shot.
  void Stop();
  /// Holds the main clip and the one-shots where they are.
  void Pause();
  void UnPause();
  /// The main clip or a one-shot sounds and is not paused.
  bool isPlaying() const;
  /// Seconds into the main clip; 0 when it is not playing.
  float time() const;

 private:
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

  /// Logs and returns false unless the source can sound now.
  bool CanPlay() const;

  std::shared_ptr<const AudioClip> clip_;
  float volume_ = 1;
  float pitch_ = 1;
  bool mute_ = false;
  bool loop_ = false;
  bool playOnAwake_ = true;
  float spatialBlend_ = 0;
  float minDistance_ = 1;
  float maxDistance_ = 500;
};

}  // namespace platform
