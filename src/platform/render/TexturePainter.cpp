#include "platform/render/TexturePainter.h"

#include <vector>

#include "platform/base/Color32.h"
#include "platform/render/Texture.h"

namespace platform {

std::shared_ptr<Texture> TexturePainter::Paint(std::string name, int width, int height,
                                               const PixelRule& rule) {
  auto texture = Texture::Create(std::move(name), width, height);
  if (!texture) return nullptr;
  std::vector<Color32> pixels;
  pixels.reserve(static_cast<std::size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    const float v = static_cast<float>(y) / static_cast<float>(height);
    for (int x = 0; x < width; ++x) {
      const float u = static_cast<float>(x) / static_cast<float>(width);
      pixels.push_back(Color32::From(rule(Pixel{x, y, u, v})));
    }
  }
  texture->SetPixels(pixels);
  return texture;
}

}  // namespace platform
