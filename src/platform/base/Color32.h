#pragma once

#include <cstdint>

#include "platform/base/Color.h"
#include "platform/base/Mathf.h"

namespace platform {

/// A colour as four bytes, the way texture pixels are stored.
struct Color32 {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::uint8_t a = 255;

  /// Channels are clamped to [0, 1] and rounded.
  static constexpr Color32 From(Color color) {
    return {Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a)};
  }
  constexpr Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

  friend constexpr bool operator==(Color32 x, Color32 y) = default;

 private:
  static constexpr std::uint8_t Byte(float channel) {
    return static_cast<std::uint8_t>(Mathf::Clamp01(channel) * 255.0f + 0.5f);
  }
};

}  // namespace platform
