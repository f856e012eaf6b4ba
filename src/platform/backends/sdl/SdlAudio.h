#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace platform {

class AudioMixer;

/// The sound out: an SDL audio device whose callback pulls the mixer's
/// Render on the device's thread. Without a device the game runs silent.
class SdlAudio {
 public:
  SdlAudio();
  /// Stops the device first.
  ~SdlAudio();
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  // Device
  /// Opens the default device (float stereo, 48 kHz or what SDL gives) and
  /// starts pulling `mixer`, which must outlive the device. False, with one log
  /// line and the reason in `error` when given, if no device opens.
  bool Start(AudioMixer& mixer, std::string* error = nullptr);
  /// Closes the device; once it returns, the mixer is no longer read. Safe when not started.
  void Stop();
  bool running() const;

  // What the device gave
  /// Samples per second, or 0 when not running.
  int sampleRate() const;
  /// Frames per callback, or 0 when not running.
  int bufferFrames() const;
  /// Stereo frames rendered since Start. Any thread.
  std::uint64_t framesRendered() const;

 private:
  struct Device;
  std::unique_ptr<Device> device_;
};

}  // namespace platform
