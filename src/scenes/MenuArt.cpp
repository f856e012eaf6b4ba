#include "scenes/MenuArt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/base/Color.h"
#include "platform/base/Color32.h"
#include "platform/base/Log.h"
#include "platform/render/Texture.h"
#include "platform/ui/Image.h"
#include "scenes/MenuWidgets.h"

namespace scenes {

namespace {

using platform::Bitmap;
using platform::Color;

constexpr Color kNight{0.05f, 0.07f, 0.16f};
constexpr Color kDusk{0.55f, 0.22f, 0.16f};
constexpr Color kHorizon{0.98f, 0.62f, 0.26f};
constexpr Color kBuilding{0.04f, 0.04f, 0.07f};
constexpr Color kWindow{0.95f, 0.78f, 0.42f};

// Integer hashing, so that every platform draws the same skyline.
std::uint32_t Hash(std::uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352dU;
  x ^= x >> 15;
  x *= 0x846ca68bU;
  x ^= x >> 16;
  return x;
}

float Unit(std::uint32_t x) {
  return static_cast<float>(Hash(x) & 0xFFFFU) / 65535.0f;
}

Bitmap Blank(int width, int height) {
  Bitmap bitmap;
  if (width <= 0 || height <= 0) return bitmap;
  bitmap.width = width;
  bitmap.height = height;
  bitmap.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  return bitmap;
}

void Put(Bitmap& bitmap, int x, int y, Color color, float alpha = 1) {
  const platform::Color32 c = platform::Color32::From(color);
  const std::size_t at = (static_cast<std::size_t>(y) * bitmap.width + x) * 4;
  bitmap.pixels[at] = c.r;
  bitmap.pixels[at + 1] = c.g;
  bitmap.pixels[at + 2] = c.b;
  bitmap.pixels[at + 3] = static_cast<std::uint8_t>(std::clamp(alpha, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// v from 0 at the top to 1 at the bottom; the horizon sits at 0.72.
Color Sky(float v) {
  if (v < 0.45f) return Color::Lerp(kNight, kDusk, v / 0.45f);
  return Color::Lerp(kDusk, kHorizon, std::min(1.0f, (v - 0.45f) / 0.27f));
}

// Roof height of the skyline at column u (0 to 1), as a share of the picture from the top.
float RoofAt(float u, float& blockStart, std::uint32_t& block) {
  constexpr int kBlocks = 46;
  block = static_cast<std::uint32_t>(u * kBlocks);
  blockStart = static_cast<float>(block) / kBlocks;
  const float tower = Unit(block * 3 + 1) > 0.8f ? 0.18f : 0.0f;
  return 0.72f - 0.06f - 0.16f * Unit(block * 3) - tower;
}

Color Skyline(float u, float v, Color sky, int width, int height) {
  float blockStart = 0;
  std::uint32_t block = 0;
  const float roof = RoofAt(u, blockStart, block);
  if (v >= 0.86f) return Color::Lerp(kBuilding, {0.02f, 0.02f, 0.03f}, (v - 0.86f) / 0.14f);
  if (v < roof) return sky;
  // Windows: a grid of small cells, some lit.
  const int px = static_cast<int>((u - blockStart) * static_cast<float>(width));
  const int py = static_cast<int>((v - roof) * static_cast<float>(height));
  const int cell = std::max(4, height / 90);
  const bool inWindow = px % (2 * cell) >= cell / 2 && py % (2 * cell) >= cell;
  const auto window = static_cast<std::uint32_t>(px / (2 * cell) + 31 * (py / (2 * cell)));
  if (inWindow && Unit(block * 977 + window) > 0.72f) return kWindow;
  return kBuilding;
}

// The reticle: a dark ring with a thin cross and a red centre dot, shading outside it.
Color Reticle(float x, float y, float cx, float cy, float radius, Color under) {
  const float dx = x - cx;
  const float dy = y - cy;
  const float d = std::sqrt(dx * dx + dy * dy);
  const float line = std::max(1.5f, radius * 0.012f);
  if (d < line * 2.5f) return {0.85f, 0.08f, 0.06f};
  if (std::abs(d - radius) < line * 2.0f) return {0.02f, 0.02f, 0.02f};
  if (d < radius && (std::abs(dx) < line * 0.5f || std::abs(dy) < line * 0.5f) &&
      d > radius * 0.12f)
    return {0.02f, 0.02f, 0.02f};
  if (d > radius) return Color::Lerp(under, {0, 0, 0}, 0.45f);
  return under;
}

// Inside the shape by how far (in pixels) the point lies within its edge, for a soft rim.
float Cover(float inside) {
  return std::clamp(inside + 0.5f, 0.0f, 1.0f);
}

}  // namespace

Bitmap MenuArt::TitleArt(int width, int height) {
  Bitmap bitmap = Blank(width, height);
  const float cx = static_cast<float>(width) * 0.68f;
  const float cy = static_cast<float>(height) * 0.58f;
  const float radius = static_cast<float>(height) * 0.33f;
  for (int y = 0; y < height; ++y) {
    const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(height);
    const Color sky = Sky(v);
    for (int x = 0; x < width; ++x) {
      const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(width);
      const Color scene = Skyline(u, v, sky, width, height);
      Put(bitmap, x, y,
          Reticle(static_cast<float>(x), static_cast<float>(y), cx, cy, radius, scene));
    }
  }
  return bitmap;
}

Bitmap MenuArt::QuietBackdrop(int width, int height, int variant) {
  Bitmap bitmap = Blank(width, height);
  const Color top = variant == 0 ? Color{0.10f, 0.13f, 0.20f} : Color{0.09f, 0.17f, 0.16f};
  const Color bottom = variant == 0 ? Color{0.04f, 0.05f, 0.08f} : Color{0.03f, 0.07f, 0.06f};
  const float spacing = static_cast<float>(std::max(8, height / 24));
  for (int y = 0; y < height; ++y) {
    const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(height);
    for (int x = 0; x < width; ++x) {
      const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(width);
      Color c = Color::Lerp(top, bottom, v);
      // Contour lines of a gentle hill, like a range map; barely brighter than the ground.
      const float hill = static_cast<float>(y) + 40.0f * std::sin(u * 5.0f + v * 2.0f) +
                         25.0f * std::sin(u * 11.0f);
      if (std::fmod(std::abs(hill), spacing) < 1.2f) c = Color::Lerp(c, {0.3f, 0.36f, 0.4f}, 0.18f);
      Put(bitmap, x, y, c);
    }
  }
  return bitmap;
}

Bitmap MenuArt::MenuBackdrop(int width, int height) {
  Bitmap bitmap = TitleArt(width, height);
  // Darker towards the middle column, where the buttons stand.
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(width) - 0.5f;
      const float keep = 0.45f + 0.55f * std::min(1.0f, std::abs(u) * 2.2f);
      const std::size_t at = (static_cast<std::size_t>(y) * width + x) * 4;
      for (int c = 0; c < 3; ++c)
        bitmap.pixels[at + c] = static_cast<std::uint8_t>(bitmap.pixels[at + c] * keep);
    }
  }
  return bitmap;
}

Bitmap MenuArt::Padlock(int size) {
  Bitmap lock = Blank(size, size);
  constexpr Color kGold{0.86f, 0.72f, 0.36f};
  constexpr Color kShade{0.55f, 0.42f, 0.18f};
  const float s = static_cast<float>(size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const float px = x + 0.5f, py = y + 0.5f;  // y down from the top
      // The body: a box over the lower half, a keyhole in it.
      const float body = std::min({px - 0.16f * s, 0.84f * s - px, py - 0.46f * s, 0.94f * s - py});
      const float hole = std::hypot(px - 0.5f * s, py - 0.64f * s) - 0.07f * s;
      const bool slot = std::abs(px - 0.5f * s) < 0.03f * s && py > 0.64f * s && py < 0.8f * s;
      // The shackle: the upper half of a ring standing on the body.
      const float ring = std::hypot(px - 0.5f * s, py - 0.46f * s);
      const float shackle = py <= 0.46f * s ? std::min(ring - 0.17f * s, 0.27f * s - ring) : -1;
      const float alpha = std::max(Cover(body), Cover(shackle));
      if (alpha <= 0) continue;
      Color color = py < 0.46f * s ? kShade : kGold;
      if (body > 0 && (hole < 0 || slot)) color = kBuilding;
      Put(lock, x, y, color, alpha);
    }
  }
  return lock;
}

std::shared_ptr<platform::Sprite> MenuArt::SpriteOf(const Bitmap& bitmap) {
  auto texture = platform::Texture::FromBitmap("MenuArt", bitmap);
  if (!texture) {
    platform::Log::Write("MenuArt: no picture to make a sprite of");
    return nullptr;
  }
  texture->SetWrapMode(platform::TextureWrapMode::Clamp);
  return platform::Sprite::Create(
      texture, {0, 0, static_cast<float>(bitmap.width), static_cast<float>(bitmap.height)});
}

platform::GameObject& MenuArt::AddBackdrop(platform::Scene& scene, platform::GameObject& canvas) {
  // Small: it is stretched over the screen, and drawn anew for each scene.
  constexpr int kWidth = 640;
  constexpr int kHeight = 360;
  platform::GameObject& backdrop = MenuWidgets::Area(scene, "Backdrop", canvas, {0, 0, 1280, 720});
  auto& image = backdrop.AddComponent<platform::Image>();
  image.sprite = SpriteOf(MenuBackdrop(kWidth, kHeight));
  image.raycastTarget = false;
  return backdrop;
}

}  // namespace scenes
