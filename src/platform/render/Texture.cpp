#include "platform/render/Texture.h"

#include <algorithm>

#include "platform/base/Log.h"

namespace platform {

namespace {

int WrapIndex(int index, int size, TextureWrapMode mode) {
  if (mode == TextureWrapMode::Clamp) return std::clamp(index, 0, size - 1);
  int wrapped = index % size;
  return wrapped < 0 ? wrapped + size : wrapped;
}

}  // namespace

std::shared_ptr<Texture> Texture::Create(std::string name, int width, int height) {
  if (width < 1 || height < 1 || width > kMaxSize || height > kMaxSize) {
    Log::Write("Texture '" + name + "': refused size " + std::to_string(width) + "x" +
               std::to_string(height));
    return nullptr;
  }
  return std::shared_ptr<Texture>(new Texture(std::move(name), width, height));
}

std::shared_ptr<Texture> Texture::FromBitmap(std::string name, const Bitmap& bitmap) {
  const auto expected = static_cast<std::size_t>(std::max(bitmap.width, 0)) *
                        static_cast<std::size_t>(std::max(bitmap.height, 0)) * 4;
  if (bitmap.pixels.size() != expected) {
    Log::Write("Texture '" + name + "': the picture's pixels do not match its size");
    return nullptr;
  }
  auto texture = Create(std::move(name), bitmap.width, bitmap.height);
  if (!texture) return nullptr;
  // Bitmaps run from the top row, textures from the bottom one.
  std::vector<Color32> pixels;
  pixels.reserve(expected / 4);
  for (int row = bitmap.height - 1; row >= 0; --row) {
    const std::uint8_t* byte =
        bitmap.pixels.data() + static_cast<std::size_t>(row) * bitmap.width * 4;
    for (int x = 0; x < bitmap.width; ++x, byte += 4)
      pixels.push_back({byte[0], byte[1], byte[2], byte[3]});
  }
  texture->SetPixels(pixels);
  return texture;
}

Texture::Texture(std::string name, int width, int height)
    : name_(std::move(name)),
      width_(width),
      height_(height),
      pixels_(static_cast<std::size_t>(width) * height, Color32{0, 0, 0, 0}) {
}

Color32 Texture::GetPixel(int x, int y) const {
  x = WrapIndex(x, width_, wrapMode_);
  y = WrapIndex(y, height_, wrapMode_);
  return pixels_[static_cast<std::size_t>(y) * width_ + x];
}

void Texture::SetPixel(int x, int y, Color32 color) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) {
    Log::Write("Texture '" + name_ + "': pixel (" + std::to_string(x) + ", " + std::to_string(y) +
               ") is outside the image");
    return;
  }
  pixels_[static_cast<std::size_t>(y) * width_ + x] = color;
  ++version_;
}

void Texture::Fill(Color32 color) {
  std::fill(pixels_.begin(), pixels_.end(), color);
  ++version_;
}

void Texture::SetPixels(std::span<const Color32> pixels) {
  if (pixels.size() != pixels_.size()) {
    Log::Write("Texture '" + name_ + "': refused " + std::to_string(pixels.size()) +
               " pixels for a " + std::to_string(width_) + "x" + std::to_string(height_) +
               " image");
    return;
  }
  std::copy(pixels.begin(), pixels.end(), pixels_.begin());
  ++version_;
}

}  // namespace platform
