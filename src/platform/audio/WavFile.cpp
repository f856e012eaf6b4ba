#include "platform/audio/WavFile.h"

#include <cmath>
#include <fstream>
#include <string_view>

#include <fmt/format.h>

#include "platform/audio/AudioClip.h"
#include "platform/base/Log.h"

namespace platform {
namespace {

constexpr std::uint16_t kPcmFormat = 1;
constexpr std::uint16_t kBitsPerSample = 16;
constexpr std::uint32_t kFormatChunkSize = 16;
constexpr std::uint32_t kHeaderSize = 44;

void Put(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void Put(std::vector<std::uint8_t>& out, std::string_view tag) {
  out.insert(out.end(), tag.begin(), tag.end());
}

}  // namespace

std::vector<std::uint8_t> WavFile::Encode(const AudioClip& clip) {
  const auto channels = static_cast<std::uint32_t>(clip.channels());
  const auto rate = static_cast<std::uint32_t>(clip.sampleRate());
  const std::uint32_t blockAlign = channels * kBitsPerSample / 8;
  const auto dataSize = static_cast<std::uint32_t>(clip.samples().size() * sizeof(std::int16_t));
  std::vector<std::uint8_t> out;
  out.reserve(kHeaderSize + dataSize);
  Put(out, "RIFF");
  Put(out, kHeaderSize - 8 + dataSize, 4);
  Put(out, "WAVE");
  Put(out, "fmt ");
  Put(out, kFormatChunkSize, 4);
  Put(out, kPcmFormat, 2);
  Put(out, channels, 2);
  Put(out, rate, 4);
  Put(out, rate * blockAlign, 4);
  Put(out, blockAlign, 2);
  Put(out, kBitsPerSample, 2);
  Put(out, "data");
  Put(out, dataSize, 4);
  for (float sample : clip.samples()) {
    const auto pcm = static_cast<std::int16_t>(std::lround(sample * 32767.0f));
    Put(out, static_cast<std::uint16_t>(pcm), 2);
  }
  return out;
}

bool WavFile::Write(const AudioClip& clip, const std::filesystem::path& path) {
  const std::vector<std::uint8_t> bytes = Encode(clip);
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  if (file.flush()) return true;
  Log::Write(fmt::format("WavFile: cannot write {}", path.string()));
  return false;
}

}  // namespace platform
