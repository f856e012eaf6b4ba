#pragma once

namespace platform {

/// Mixes the playing sound sources; headless it records what played.
class AudioMixer {
 public:
  /// Advances playback by that much real time.
  void Mix(double realSeconds);
};

}  // namespace platform
