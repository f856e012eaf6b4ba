#include "scenes/ProceduralTextures.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/base/Color.h"
#include "platform/base/Mathf.h"

namespace scenes {

using namespace platform;

namespace {

// An avalanche hash of a lattice point (Wellons' lowbias32 over a mix of the coordinates).
std::uint32_t Hash(std::uint32_t seed, std::int32_t x, std::int32_t y) {
  std::uint32_t h = seed ^ (static_cast<std::uint32_t>(x) * 0x9E3779B1u) ^
                    (static_cast<std::uint32_t>(y) * 0x85EBCA77u);
  h ^= h >> 16;
  h *= 0x7FEB352Du;
  h ^= h >> 15;
  h *= 0x846CA68Bu;
  h ^= h >> 16;
  return h;
}

// In [0, 1).
float Unit(std::uint32_t hash) {
  return static_cast<float>(hash >> 8) * (1.0f / 16777216.0f);
}

int Wrap(int value, int period) {
  int wrapped = value % period;
  return wrapped < 0 ? wrapped + period : wrapped;
}

float Smooth(float t) {
  return t * t * (3.0f - 2.0f * t);
}

// Value noise on a lattice of `period` cells across the texture in each direction, so that
// opposite edges meet. u and v run over [0, 1).
float TiledNoise(std::uint32_t seed, float u, float v, int periodX, int periodY) {
  float x = u * periodX;
  float y = v * periodY;
  int x0 = static_cast<int>(std::floor(x));
  int y0 = static_cast<int>(std::floor(y));
  float fx = Smooth(x - x0);
  float fy = Smooth(y - y0);
  auto corner = [&](int dx, int dy) {
    return Unit(Hash(seed, Wrap(x0 + dx, periodX), Wrap(y0 + dy, periodY)));
  };
  float bottom = Mathf::LerpUnclamped(corner(0, 0), corner(1, 0), fx);
  float top = Mathf::LerpUnclamped(corner(0, 1), corner(1, 1), fx);
  return Mathf::LerpUnclamped(bottom, top, fy);
}

// Octaves of tiled noise, each twice as fine and half as strong; in [0, 1].
float Fractal(std::uint32_t seed, float u, float v, int basePeriodX, int basePeriodY, int octaves) {
  float sum = 0.0f;
  float weight = 1.0f;
  float total = 0.0f;
  for (int octave = 0; octave < octaves; ++octave) {
    int scale = 1 << octave;
    sum +=
        weight * TiledNoise(seed + octave * 7919u, u, v, basePeriodX * scale, basePeriodY * scale);
    total += weight;
    weight *= 0.5f;
  }
  return sum / total;
}

Color Shade(Color color, float factor) {
  return {color.r * factor, color.g * factor, color.b * factor, color.a};
}

using PixelRule = std::function<Color(int x, int y)>;

std::shared_ptr<Texture> Paint(std::string name, int width, int height, const PixelRule& rule) {
  auto texture = Texture::Create(std::move(name), width, height);
  if (!texture) return nullptr;
  std::vector<Color32> pixels;
  pixels.reserve(static_cast<std::size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) pixels.push_back(Color32::From(rule(x, y)));
  }
  texture->SetPixels(pixels);
  return texture;
}

// The facade is a grid of bays, one window each; bricks are laid in whole numbers per bay
// so that the pattern tiles.
struct FacadeLayout {
  static constexpr int kBaysAcross = 4;
  static constexpr int kStoreys = 4;
  static constexpr int kBricksPerBay = 6;
  static constexpr int kCoursesPerStorey = 16;
};

Color BrickPixel(std::uint32_t seed, int x, int y, int width, int height) {
  using L = FacadeLayout;
  float u = float(x) / width;
  float v = float(y) / height;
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
    std::uint32_t window = Hash(seed ^ 0xA5A5A5A5u, bay, storey);
    float state = Unit(window);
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
  float tone = Unit(Hash(seed, Wrap(brick, bricksAcross), course));
  Color base = Color::Lerp(Color{0.55f, 0.24f, 0.17f}, Color{0.68f, 0.36f, 0.25f}, tone);
  float grain = Fractal(seed + 1u, u, v, 32, 32, 3);
  return Shade(base, 0.85f + 0.3f * grain);
}

}  // namespace

std::shared_ptr<Texture> ProceduralTextures::BrickFacade(std::uint32_t seed, int width,
                                                         int height) {
  return Paint("BrickFacade", width, height,
               [&](int x, int y) { return BrickPixel(seed, x, y, width, height); });
}

std::shared_ptr<Texture> ProceduralTextures::Asphalt(std::uint32_t seed, int width, int height) {
  return Paint("Asphalt", width, height, [&](int x, int y) {
    float u = float(x) / width;
    float v = float(y) / height;
    float wear = Fractal(seed, u, v, 4, 4, 3);
    float grain = Fractal(seed + 11u, u, v, 64, 64, 2);
    float tone = 0.14f + 0.08f * wear + 0.06f * grain;
    if (Unit(Hash(seed + 23u, x, y)) > 0.985f) tone += 0.18f;  // a fleck of light stone
    return Color{tone, tone, tone * 1.04f};
  });
}

std::shared_ptr<Texture> ProceduralTextures::Grass(std::uint32_t seed, int width, int height) {
  return Paint("Grass", width, height, [&](int x, int y) {
    float u = float(x) / width;
    float v = float(y) / height;
    float patches = Fractal(seed, u, v, 4, 4, 3);
    // Blades: noise stretched along v.
    float blades = Fractal(seed + 5u, u, v, 96, 12, 2);
    float dry = Mathf::Clamp01((Fractal(seed + 9u, u, v, 3, 3, 2) - 0.6f) * 4.0f);
    Color green = Color::Lerp(Color{0.16f, 0.32f, 0.1f}, Color{0.3f, 0.5f, 0.16f}, patches);
    Color straw{0.52f, 0.48f, 0.26f};
    return Shade(Color::Lerp(green, straw, dry), 0.75f + 0.5f * blades);
  });
}

std::shared_ptr<Texture> ProceduralTextures::Concrete(std::uint32_t seed, int width, int height) {
  return Paint("Concrete", width, height, [&](int x, int y) {
    float u = float(x) / width;
    float v = float(y) / height;
    float stains = Fractal(seed, u, v, 3, 3, 4);
    float tone = 0.58f + 0.14f * stains;
    if (Unit(Hash(seed + 3u, x, y)) > 0.992f) tone -= 0.2f;  // a pore
    // Panel joints along the texture's edges meet their neighbours when tiled.
    if (x == 0 || y == 0) tone -= 0.15f;
    return Color{tone, tone * 0.99f, tone * 0.96f};
  });
}

}  // namespace scenes
