#include "scenes/ProceduralTextures.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "platform/base/Color.h"
#include "platform/base/Mathf.h"
#include "platform/render/Texture.h"
#include "platform/render/TextureNoise.h"
#include "platform/render/TexturePainter.h"

namespace scenes {

using namespace platform;

namespace {

using Noise = TextureNoise;
using Pixel = TexturePainter::Pixel;

// The surfaces repeat across whole walls and streets, seen far off through the scope:
// without smaller copies of themselves they shimmer in moire.
std::shared_ptr<Texture> PaintSurface(std::string name, int width, int height,
                                      const TexturePainter::PixelRule& rule) {
  std::shared_ptr<Texture> texture = TexturePainter::Paint(std::move(name), width, height, rule);
  if (texture) texture->SetFilterMode(FilterMode::Trilinear);
  return texture;
}

Color Shade(Color color, float factor) {
  return {color.r * factor, color.g * factor, color.b * factor, color.a};
}

// The facade is a grid of bays, one window each; bricks are laid in whole numbers per bay
// so that the pattern tiles.
struct FacadeLayout {
  static constexpr int kBaysAcross = 4;
  static constexpr int kStoreys = 4;
  static constexpr int kBricksPerBay = 6;
  static constexpr int kCoursesPerStorey = 16;
};

Color BrickPixel(std::uint32_t seed, const Pixel& pixel, int width, int height) {
  using L = FacadeLayout;
  const float u = pixel.u;
  const float v = pixel.v;
  // Bay and storey cells, and where in its cell the pixel lies.
  float bayU = u * L::kBaysAcross;
  float storeyV = v * L::kStoreys;
  int bay = static_cast<int>(bayU);
  int storey = static_cast<int>(storeyV);
  float cellU = bayU - bay;
  float cellV = storeyV - storey;

  const Color frame{0.78f, 0.76f, 0.72f};
  const Color sill{0.62f, 0.6f, 0.57f};
  bool inFrame = cellU > 0.22f && cellU < 0.78f && cellV > 0.25f && cellV < 0.85f;
  if (inFrame) {
    bool inGlass = cellU > 0.26f && cellU < 0.74f && cellV > 0.29f && cellV < 0.81f;
    bool mullion = std::abs(cellU - 0.5f) < 0.015f;
    if (!inGlass || mullion) return frame;
    std::uint32_t window = Noise::Hash(seed ^ 0xA5A5A5A5u, bay, storey);
    float state = Noise::Unit(window);
    if (state < 0.2f) return Color{0.96f, 0.84f, 0.52f};  // lit
    if (state < 0.35f) {                                  // shutter slats
      return Shade(Color{0.42f, 0.4f, 0.36f}, 0.85f + 0.15f * (int(cellV * 40) % 2));
    }
    // Dark glass with a sky reflection that brightens towards the top.
    float reflection = 0.6f + 0.4f * (cellV - 0.29f) / 0.52f;
    return Shade(Color{0.2f, 0.27f, 0.34f}, reflection);
  }
  if (cellU > 0.2f && cellU < 0.8f && cellV > 0.21f && cellV <= 0.25f) return sill;

  // Running bond: each course shifts by half a brick.
  int bricksAcross = L::kBaysAcross * L::kBricksPerBay;
  int courses = L::kStoreys * L::kCoursesPerStorey;
  float brickV = v * courses;
  int course = static_cast<int>(brickV);
  float brickU = u * bricksAcross + (course % 2) * 0.5f;
  int brick = static_cast<int>(brickU);
  float inU = brickU - brick;
  float inV = brickV - course;
  // One and a half pixels wide, but never more than a fifth of a brick on small textures.
  float mortarU = std::min(1.5f * bricksAcross / width, 0.2f);
  float mortarV = std::min(1.5f * courses / height, 0.2f);
  if (inU < mortarU || inV < mortarV) return Color{0.7f, 0.68f, 0.64f};
  float tone = Noise::Unit(Noise::Hash(seed, Noise::Wrap(brick, bricksAcross), course));
  Color base = Color::Lerp(Color{0.55f, 0.24f, 0.17f}, Color{0.68f, 0.36f, 0.25f}, tone);
  float grain = Noise::Fractal(seed + 1u, u, v, 32, 32, 3);
  return Shade(base, 0.85f + 0.3f * grain);
}

}  // namespace

std::shared_ptr<Texture> ProceduralTextures::BrickFacade(std::uint32_t seed, int width,
                                                         int height) {
  return PaintSurface("BrickFacade", width, height,
                      [&](const Pixel& pixel) { return BrickPixel(seed, pixel, width, height); });
}

std::shared_ptr<Texture> ProceduralTextures::Asphalt(std::uint32_t seed, int width, int height) {
  return PaintSurface("Asphalt", width, height, [&](const Pixel& pixel) {
    const float u = pixel.u;
    const float v = pixel.v;
    float wear = Noise::Fractal(seed, u, v, 4, 4, 3);
    float grain = Noise::Fractal(seed + 11u, u, v, 64, 64, 2);
    float tone = 0.14f + 0.08f * wear + 0.06f * grain;
    // A fleck of light stone.
    if (Noise::Unit(Noise::Hash(seed + 23u, pixel.x, pixel.y)) > 0.985f) tone += 0.18f;
    return Color{tone, tone, tone * 1.04f};
  });
}

std::shared_ptr<Texture> ProceduralTextures::Grass(std::uint32_t seed, int width, int height) {
  return PaintSurface("Grass", width, height, [&](const Pixel& pixel) {
    const float u = pixel.u;
    const float v = pixel.v;
    float patches = Noise::Fractal(seed, u, v, 4, 4, 3);
    // Blades: noise stretched along v.
    float blades = Noise::Fractal(seed + 5u, u, v, 96, 12, 2);
    float dry = Mathf::Clamp01((Noise::Fractal(seed + 9u, u, v, 3, 3, 2) - 0.6f) * 4.0f);
    Color green = Color::Lerp(Color{0.16f, 0.32f, 0.1f}, Color{0.3f, 0.5f, 0.16f}, patches);
    Color straw{0.52f, 0.48f, 0.26f};
    return Shade(Color::Lerp(green, straw, dry), 0.75f + 0.5f * blades);
  });
}

std::shared_ptr<Texture> ProceduralTextures::Concrete(std::uint32_t seed, int width, int height) {
  return PaintSurface("Concrete", width, height, [&](const Pixel& pixel) {
    const float u = pixel.u;
    const float v = pixel.v;
    float stains = Noise::Fractal(seed, u, v, 3, 3, 4);
    float tone = 0.58f + 0.14f * stains;
    if (Noise::Unit(Noise::Hash(seed + 3u, pixel.x, pixel.y)) > 0.992f) tone -= 0.2f;  // a pore
    // Panel joints along the texture's edges meet their neighbours when tiled.
    if (pixel.x == 0 || pixel.y == 0) tone -= 0.15f;
    return Color{tone, tone * 0.99f, tone * 0.96f};
  });
}

}  // namespace scenes
