/*
 * Turns PNG or JPEG bytes into an image with four bytes per pixel. The checks run from cheap to
 * costly: input size, signature, header dimensions, then the full decode. The first failure ends
 * the work with an empty result and, if the caller passed a string, a reason.
 */
#include "platform/ImageDecoder.h"

#include <stb_image.h>

#include <algorithm>
#include <array>
#include <memory>

namespace platform {

namespace {

constexpr std::array<std::uint8_t, 8> kPngSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr std::array<std::uint8_t, 3> kJpegSignature = {0xff, 0xd8, 0xff};
constexpr int kChannels = 4;

template <std::size_t N>
bool StartsWith(std::span<const std::uint8_t> bytes, const std::array<std::uint8_t, N>& prefix) {
  // The size test comes first, so input shorter than the prefix, even empty, is refused without
  // reading past its end.
  return bytes.size() >= N && std::equal(prefix.begin(), prefix.end(), bytes.begin());
}

std::nullopt_t Fail(std::string* error, std::string text) {
  if (error) *error = std::move(text);
  return std::nullopt;
}

std::string DecoderReason(const char* prefix) {
  const char* reason = stbi_failure_reason();
  return std::string(prefix) + (reason ? reason : "unknown error");
}

struct StbFree {
  void operator()(stbi_uc* pixels) const { stbi_image_free(pixels); }
};

}  // namespace

std::optional<Image> ImageDecoder::Decode(std::span<const std::uint8_t> bytes, std::string* error) {
  if (bytes.size() > kMaxInputBytes) {
    return Fail(error, "image data is larger than " + std::to_string(kMaxInputBytes) + " bytes");
  }
  // stb also knows BMP, GIF, PSD, TGA and more; only the two formats we ship get through.
  if (!StartsWith(bytes, kPngSignature) && !StartsWith(bytes, kJpegSignature)) {
    return Fail(error, "not a PNG or JPEG image");
  }
  // stb takes the length as an int, so kMaxInputBytes must fit in one.
  const int length = static_cast<int>(bytes.size());
  // stb allows 1 << 24 pixels a side: the header is checked against our own limit first,
  // so that a hostile header cannot make it allocate gigabytes.
  int width = 0, height = 0, channels = 0;
  if (!stbi_info_from_memory(bytes.data(), length, &width, &height, &channels)) {
    return Fail(error, DecoderReason("unreadable image header: "));
  }
  if (width <= 0 || height <= 0) return Fail(error, "image has zero size");
  if (width > kMaxDimension || height > kMaxDimension) {
    return Fail(error, "image of " + std::to_string(width) + " x " + std::to_string(height) +
                           " is larger than " + std::to_string(kMaxDimension) + " a side");
  }
  int decodedWidth = 0, decodedHeight = 0;
  std::unique_ptr<stbi_uc, StbFree> pixels(stbi_load_from_memory(
      bytes.data(), length, &decodedWidth, &decodedHeight, &channels, kChannels));
  // Four channels are requested whatever the file holds; channels receives the file's own count
  // and does not affect the buffer size.
  if (!pixels) return Fail(error, DecoderReason("damaged image: "));
  // The copy below is sized from the header, so a smaller decoded image would be read past its
  // end.
  if (decodedWidth != width || decodedHeight != height) {
    return Fail(error, "image size changed between header and data");
  }
  Image image{width, height, {}};
  // Widening the first factor makes the whole product a size_t. An image of 100 x 50 takes 20,000
  // bytes.
  const std::size_t size = static_cast<std::size_t>(width) * height * kChannels;
  image.pixels.assign(pixels.get(), pixels.get() + size);
  return image;
}

}  // namespace platform
