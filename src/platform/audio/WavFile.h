#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace platform {

class AudioClip;

/// 16-bit PCM WAV output, for listening to clips while tuning them.
class WavFile {
 public:
  /// The whole file: RIFF header, format chunk and the samples, little-endian.
  static std::vector<std::uint8_t> Encode(const AudioClip& clip);
  /// Writes Encode's bytes; false with a log line when the file cannot be written.
  static bool Write(const AudioClip& clip, const std::filesystem::path& path);
};

}  // namespace platform
