#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/base/Color.h"

namespace platform {

class Texture;

/// Makes textures by a rule for each pixel.
class TexturePainter {
 public:
  /// Column x and row y, row 0 at the bottom, and where the pixel starts across the
  /// texture: u = x / width and v = y / height, in [0, 1).
  struct Pixel {
    int x;
    int y;
    float u;
    float v;
  };
  /// The colour of a pixel.
  using PixelRule = std::function<Color(const Pixel& pixel)>;

  /// A new texture of every pixel's colour by `rule`; null, with Texture::Create's log line,
  /// for a size it refuses.
  static std::shared_ptr<Texture> Paint(std::string name, int width, int height,
                                        const PixelRule& rule);
};

}  // namespace platform
