#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace platform {

struct EngineSide;

class AudioClip;
class AudioListener;
class AudioSource;

/// One start of a voice: what the record keeps and what `sounding()` lists.
struct VoiceStart {
  std::string clip;
  std::string object;
  /// Real seconds since startup when it started.
  double realTime = 0;
  /// The source's volume times the one-shot's volume scale.
  float volume = 1;
  float pitch = 1;
  bool oneShot = false;
};

/// Mixes the voices of the playing sources: each source's main clip and its
/// layered one-shots. Voices advance in real time, times their pitch, so the
/// time scale never slows them. Headless nothing is heard; the record says
/// what played.
///
/// Threading: everything but Render runs on the engine's thread. Render may
/// run on the audio device's thread: the voices sit behind a mutex that every
/// call touching them takes, and Render reads only the voices (clip, its own
/// read position, gains, pitch), never a component; Mix copies the sources'
/// settings and the listener's place into the voices once a frame. Mix owns
/// when a voice ends, so a device that pulls a little behind loses at most one
/// buffer of a sound's tail.
class AudioMixer {
 public:
  /// Beyond this many voices a new start ends the oldest one-shot.
  static constexpr std::size_t kMaximumVoices = 64;
  /// The record keeps this many of the latest starts.
  static constexpr std::size_t kRecordLimit = 4096;

  AudioMixer() = default;
  AudioMixer(const AudioMixer&) = delete;
  AudioMixer& operator=(const AudioMixer&) = delete;

  // Frame
  /// Advances playback by that much real time; voices started this frame begin from now.
  void Mix(double realSeconds, const EngineSide&);

  // Device
  /// Fills `frames` interleaved stereo frames at that rate with the voices,
  /// resampled by linear interpolation and clipped to [-1, 1]. Any thread.
  void Render(float* interleavedStereo, int frames, int sampleRate);

  // Volume
  float masterVolume() const;
  /// Clamped to [0, 1]; non-finite values are refused with a log line.
  void SetMasterVolume(float volume);

  // What played
  /// Every voice start, oldest first, up to kRecordLimit of them.
  const std::deque<VoiceStart>& played() const { return record_; }
  void ClearRecord() { record_.clear(); }
  /// The voices sounding now, paused ones included, as they started.
  std::vector<VoiceStart> sounding() const;

 private:
  friend class AudioListener;
  friend class AudioSource;

  struct Voice {
    VoiceStart start;
    const AudioSource* source;
    std::shared_ptr<const AudioClip> clip;
    float volumeScale;
    double position = 0;  // seconds into the clip, kept by Mix
    double cursor = 0;    // frames into the clip, kept by Render
    bool fresh = true;    // started since the last Mix
    bool paused = false;
    bool loop = false;
    float pitch = 1;
    float gainLeft = 0;
    float gainRight = 0;
  };

  // For sources
  void Register(const AudioSource& source);
  /// Silences the source's voices at once.
  void Unregister(const AudioSource& source);
  /// A main voice replaces the source's previous one; one-shots layer.
  void StartVoice(const AudioSource& source, std::shared_ptr<const AudioClip> clip, bool oneShot,
                  float volumeScale, double realTime);
  void StopVoices(const AudioSource& source);
  void PauseVoices(const AudioSource& source, bool paused);
  bool IsSounding(const AudioSource& source) const;
  /// Seconds into the main clip, or 0 when it is not playing.
  float MainVoiceTime(const AudioSource& source) const;

  // For listeners
  void Register(const AudioListener& listener);
  void Unregister(const AudioListener& listener);

  bool IsRegistered(const AudioSource& source) const;
  bool MakeRoomForVoice();
  void Note(const VoiceStart& start);
  /// Copies the source's pitch, loop and gains into the voice.
  void Sync(Voice& voice) const;
  /// Advances a voice; false once it has ended.
  static bool Advance(Voice& voice, double realSeconds);
  static void RenderVoice(Voice& voice, float* out, int frames, int sampleRate, float master);

  // Engine thread only.
  std::vector<const AudioSource*> sources_;
  std::vector<const AudioListener*> listeners_;
  std::deque<VoiceStart> record_;

  // Shared with the device thread.
  mutable std::mutex mutex_;
  std::vector<Voice> voices_;  // in start order
  float masterVolume_ = 1;
};

}  // namespace platform
