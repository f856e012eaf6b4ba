#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "platform/base/Bitmap.h"

namespace platform {

/// Turns PNG and JPEG bytes from untrusted places (downloaded icons, cached files,
/// shipped images) into RGBA pixels, within fixed limits.
class ImageDecoder {
 public:
  static constexpr std::size_t kMaxInputBytes = 32 * 1024 * 1024;
  static constexpr int kMaxDimension = 4096;

  /// The image, or nullopt with the reason in *error (when not null): not PNG or JPEG,
  /// larger than the limits, of zero size, or damaged. `maxDimension` tightens the side
  /// limit for callers that expect small images (never above kMaxDimension); it is checked
  /// on the header, before any pixel is decoded.
  static std::optional<Bitmap> Decode(std::span<const std::uint8_t> bytes, std::string* error,
                                      int maxDimension = kMaxDimension);
};

}  // namespace platform
