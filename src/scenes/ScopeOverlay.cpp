#include "scenes/ScopeOverlay.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"

namespace scenes {

using namespace platform;

namespace {

// Coverage of an edge `distance` pixels inside a shape (negative: outside), over one pixel.
float Edge(float distance) {
  return std::clamp(distance + 0.5f, 0.0f, 1.0f);
}

// How much of the reticle covers a pixel centre at (x, y) from the middle, in pixels.
float Reticle(float x, float y, float half) {
  const float thin = std::max(1.0f, half / 256.0f);
  const float post = thin * 6.0f;
  const float along = std::max(std::abs(x), std::abs(y));
  const float across = std::min(std::abs(x), std::abs(y));
  const float width = along > ScopeOverlay::kPostRadius * half ? post : thin;
  const float line = Edge(width * 0.5f - across) * Edge(along - ScopeOverlay::kGapRadius * half);
  const float dot = Edge(std::max(1.5f, half / 96.0f) - std::hypot(x, y));
  return std::max(line, dot);
}

}  // namespace

std::shared_ptr<Texture> ScopeOverlay::MakeTexture(int size) {
  size = std::clamp(size, kMinSize, Texture::kMaxSize);
  auto texture = Texture::Create("Scope overlay", size, size);
  texture->SetWrapMode(TextureWrapMode::Clamp);
  const float half = size * 0.5f;
  std::vector<Color32> pixels(std::size_t(size) * size);
  for (int row = 0; row < size; ++row) {
    for (int column = 0; column < size; ++column) {
      const float x = column + 0.5f - half;
      const float y = row + 0.5f - half;
      const float ring = Edge(std::hypot(x, y) - kClearRadius * half);
      const float alpha = std::max(ring, Reticle(x, y, half));
      pixels[std::size_t(row) * size + column] = Color32::From({0.0f, 0.0f, 0.0f, alpha});
    }
  }
  texture->SetPixels(pixels);
  return texture;
}

std::shared_ptr<Sprite> ScopeOverlay::MakeSprite(int size) {
  auto texture = MakeTexture(size);
  const float side = float(texture->width());
  return Sprite::Create(std::move(texture), {0.0f, 0.0f, side, side});
}

}  // namespace scenes
