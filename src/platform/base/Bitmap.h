#pragma once

#include <cstdint>
#include <vector>

namespace platform {

/// A decoded picture: rows top to bottom, four bytes (red, green, blue, alpha) per pixel.
struct Bitmap {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // width * height * 4 bytes
};

}  // namespace platform
