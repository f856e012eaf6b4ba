#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/base/Bitmap.h"
#include "platform/base/Color32.h"

namespace platform {

enum class FilterMode { Point, Bilinear, Trilinear };
enum class TextureWrapMode { Repeat, Clamp };

/// An RGBA8 image in memory, shared by the materials and sprites that show it. Row 0 is the
/// bottom row, as the drawer uploads it.
class Texture {
 public:
  static constexpr int kMaxSize = 8192;

  /// Transparent black; null, with a log line, when a side is outside 1 to kMaxSize.
  static std::shared_ptr<Texture> Create(std::string name, int width, int height);
  /// The decoded picture, turned the right way up; null as Create, or for a bitmap whose
  /// pixels do not match its size.
  static std::shared_ptr<Texture> FromBitmap(std::string name, const Bitmap& bitmap);

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  int width() const { return width_; }
  int height() const { return height_; }

  // Sampling settings
  FilterMode filterMode() const { return filterMode_; }
  void SetFilterMode(FilterMode mode) { filterMode_ = mode; }
  TextureWrapMode wrapMode() const { return wrapMode_; }
  void SetWrapMode(TextureWrapMode mode) { wrapMode_ = mode; }

  // Pixels
  /// Coordinates outside the image wrap or clamp as the wrap mode says.
  Color32 GetPixel(int x, int y) const;
  /// A pixel outside the image is skipped with a log line.
  void SetPixel(int x, int y, Color32 color);
  void Fill(Color32 color);
  /// Every pixel at once, row by row from the bottom; a span of the wrong size is refused
  /// with a log line.
  void SetPixels(std::span<const Color32> pixels);
  /// Row by row from the bottom, width() pixels each.
  std::span<const Color32> pixels() const { return pixels_; }
  /// Grows with every change of the pixels, so the drawer knows when to upload again.
  std::uint64_t version() const { return version_; }

 private:
  Texture(std::string name, int width, int height);

  std::string name_;
  int width_;
  int height_;
  FilterMode filterMode_ = FilterMode::Bilinear;
  TextureWrapMode wrapMode_ = TextureWrapMode::Repeat;
  std::vector<Color32> pixels_;
  std::uint64_t version_ = 0;
};

}  // namespace platform
