#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/base/Rect.h"

namespace platform {

class Texture;

/// One glyph as rasterised at a face's pixel size, measured from the pen on the baseline (y up).
struct Glyph {
  float advance = 0.0f;
  Rect box;                          // the bitmap's rectangle; empty for blanks
  Rect uv;                           // where the bitmap lies in its atlas page
  const Texture* texture = nullptr;  // null for blanks and glyphs that did not fit
};

/// Vertical measures at one pixel size.
struct FontMetrics {
  float ascent = 0.0f;      // above the baseline
  float descent = 0.0f;     // below it, as a positive distance
  float lineHeight = 0.0f;  // baseline to baseline
};

/// A TrueType font whose glyphs are rasterised on demand into atlas pages, one set of
/// pages per rounded pixel size. stb_truetype trusts its input, so the bytes are checked
/// first: the table directory, every table and character map it reads, and every glyph
/// outline as it walks them must lie inside the file; composites must be acyclic and shallow.
/// CFF outlines and GPOS kerning are not read.
class Font {
 public:
  static constexpr std::size_t kMaxFileBytes = 32u << 20;
  static constexpr int kPageSize = 512;
  /// All pages of all sizes together stay under this many.
  static constexpr int kMaxPages = 24;

  // Loading
  /// Null, with the reason in `error`, for bytes that are not a TrueType font it can read.
  static std::unique_ptr<Font> FromBytes(std::vector<std::uint8_t> bytes, std::string* error);
  /// As FromBytes, from a file of at most kMaxFileBytes.
  static std::unique_ptr<Font> FromFile(const std::filesystem::path& path, std::string* error);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // Measures, in pixels at `pixelSize` (the em height)
  FontMetrics Metrics(float pixelSize) const;
  /// The glyph rasterised at RasterSize(pixelSize); scale it by pixelSize / RasterSize.
  const Glyph& GetGlyph(char32_t codepoint, float pixelSize);
  /// The pen's adjustment between two characters, in pixels at `pixelSize`.
  float Kerning(char32_t left, char32_t right, float pixelSize);
  /// The size glyphs are rasterised at for a requested size: one of a fixed set.
  static int RasterSize(float pixelSize);

  // The atlas
  /// Every page made so far, of every size.
  std::vector<const Texture*> Pages() const;

 private:
  struct Impl;
  explicit Font(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
