#include <benchmark/benchmark.h>
#include <stb/stb_image_write.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "platform/device/ImageDecoder.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// A promotion icon is 512 x 512; a smooth gradient with some noise compresses like artwork.
constexpr int kSide = 512;

Bytes IconPixels() {
  Bytes pixels(static_cast<std::size_t>(kSide) * kSide * 3);
  std::uint32_t noise = 12345;
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    noise = noise * 1664525u + 1013904223u;
    const std::size_t pixel = i / 3;
    pixels[i] = static_cast<std::uint8_t>((pixel % kSide + pixel / kSide) / 4 + (noise >> 29));
  }
  return pixels;
}

void Append(void* context, void* data, int size) {
  auto* out = static_cast<Bytes*>(context);
  out->insert(out->end(), static_cast<std::uint8_t*>(data),
              static_cast<std::uint8_t*>(data) + size);
}

void Decode(benchmark::State& state, const Bytes& file) {
  for (auto _ : state) {
    auto image = platform::ImageDecoder::Decode(file, nullptr);
    if (!image) state.SkipWithError("decode failed");
    benchmark::DoNotOptimize(image);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.size()));
}

void BM_DecodeIconPng(benchmark::State& state) {
  const Bytes pixels = IconPixels();
  Bytes file;
  stbi_write_png_to_func(Append, &file, kSide, kSide, 3, pixels.data(), kSide * 3);
  Decode(state, file);
}
BENCHMARK(BM_DecodeIconPng)->Unit(benchmark::kMillisecond);

void BM_DecodeSplashJpeg(benchmark::State& state) {
  const Bytes pixels = IconPixels();
  Bytes file;
  stbi_write_jpg_to_func(Append, &file, kSide, kSide, 3, pixels.data(), 90);
  Decode(state, file);
}
BENCHMARK(BM_DecodeSplashJpeg)->Unit(benchmark::kMillisecond);

// A hostile header is turned away before any pixel memory is taken.
void BM_RefuseHugeHeader(benchmark::State& state) {
  const Bytes pixels(3, 0);
  Bytes file;
  stbi_write_png_to_func(Append, &file, 1, 1, 3, pixels.data(), 3);
  // IHDR: width and height at bytes 16..23, its CRC (over type and data) at 29..32.
  for (int at : {16, 20}) {
    const std::uint8_t side20000[] = {0, 0, 0x4e, 0x20};
    std::copy(std::begin(side20000), std::end(side20000), file.begin() + at);
  }
  const std::uint32_t crc = static_cast<std::uint32_t>(crc32(0, file.data() + 12, 17));
  for (int i = 0; i < 4; ++i) file[29 + i] = static_cast<std::uint8_t>(crc >> (24 - 8 * i));
  std::string error;
  if (platform::ImageDecoder::Decode(file, &error) ||
      error.find("larger than") == std::string::npos) {
    state.SkipWithError("the header was not refused for its size");
  }
  for (auto _ : state) benchmark::DoNotOptimize(platform::ImageDecoder::Decode(file, nullptr));
}
BENCHMARK(BM_RefuseHugeHeader);

}  // namespace
