#include "platform/ui/Font.h"

#include <stb_truetype.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "platform/base/Log.h"
#include "platform/render/Texture.h"

namespace platform {

namespace {

constexpr std::array kRasterSizes{8,  10, 12, 14, 16, 18, 20, 24, 28,
                                  32, 40, 48, 56, 64, 80, 96, 128};

struct Table {
  std::uint32_t offset = 0;
  std::uint32_t length = 0;
};

// Big-endian reads that fail instead of reading past the end.
class Reader {
 public:
  explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  std::optional<std::uint32_t> U16(std::size_t at) const {
    if (at > bytes_.size() || bytes_.size() - at < 2) return std::nullopt;
    return std::uint32_t(bytes_[at]) << 8 | bytes_[at + 1];
  }
  std::optional<std::uint32_t> U32(std::size_t at) const {
    const auto high = U16(at);
    const auto low = U16(at + 2);
    if (!high || !low) return std::nullopt;
    return *high << 16 | *low;
  }
  std::optional<std::uint8_t> U8(std::size_t at) const {
    if (at >= bytes_.size()) return std::nullopt;
    return bytes_[at];
  }
  bool Holds(std::size_t at, std::size_t length) const {
    return at <= bytes_.size() && bytes_.size() - at >= length;
  }

 private:
  std::span<const std::uint8_t> bytes_;
};

// The first record of a tag, as stb_truetype takes it; the directory is checked already.
std::optional<Table> FindTable(const Reader& reader, std::string_view tag) {
  const std::uint32_t count = *reader.U16(4);
  const std::uint32_t wanted = std::uint32_t(std::uint8_t(tag[0])) << 24 |
                               std::uint32_t(std::uint8_t(tag[1])) << 16 |
                               std::uint32_t(std::uint8_t(tag[2])) << 8 | std::uint8_t(tag[3]);
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::size_t record = 12 + 16 * std::size_t(i);
    if (*reader.U32(record) == wanted)
      return Table{*reader.U32(record + 8), *reader.U32(record + 12)};
  }
  return std::nullopt;
}

// stb_truetype walks the whole directory for every look-up and takes any table it finds,
// so every record must fit, and every table it points at, optional ones too.
bool DirectoryFits(const Reader& reader) {
  const std::uint32_t count = *reader.U16(4);
  if (!reader.Holds(12, 16 * std::size_t(count))) return false;
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::size_t record = 12 + 16 * std::size_t(i);
    if (!reader.Holds(*reader.U32(record + 8), *reader.U32(record + 12))) return false;
  }
  return true;
}

// stb_truetype's binary search trusts these three; they follow from the segment count.
bool SearchHintsAgree(const Reader& reader, std::size_t at, std::uint32_t segments) {
  std::uint32_t power = 1;
  std::uint32_t log = 0;
  while (power * 2 <= segments) {
    power *= 2;
    ++log;
  }
  return *reader.U16(at + 8) == 2 * power && *reader.U16(at + 10) == log &&
         *reader.U16(at + 12) == 2 * segments - 2 * power;
}

// The cmap subtable stb_truetype settles on (the last Unicode one), checked whole.
std::string CheckCharacterMap(const Reader& reader, const Table& cmap) {
  const std::uint32_t count = reader.U16(cmap.offset + 2).value_or(0);
  if (cmap.length < 4 + 8 * count) return "character map records run past the table";
  std::optional<std::uint32_t> chosen;
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::size_t record = cmap.offset + 4 + 8 * std::size_t(i);
    const std::uint32_t platformId = *reader.U16(record);
    const std::uint32_t encoding = *reader.U16(record + 2);
    if (platformId == 0 || (platformId == 3 && (encoding == 1 || encoding == 10))) {
      chosen = *reader.U32(record + 4);
    }
  }
  if (!chosen) return "no Unicode character map";
  if (*chosen >= cmap.length) return "character map outside its table";
  const std::size_t at = cmap.offset + *chosen;
  const std::size_t room = cmap.length - *chosen;
  const auto format = reader.U16(at);
  if (!format) return "character map cut short";
  std::size_t needed = 0;
  if (*format == 0) {
    needed = std::max<std::size_t>(6 + 256, reader.U16(at + 2).value_or(0));
  } else if (*format == 4) {
    const std::uint32_t segments2 = reader.U16(at + 6).value_or(0);
    needed = 16 + 4 * std::size_t(segments2);
    if (segments2 == 0 || segments2 % 2 || room < needed) {
      return "character map segments run past the table";
    }
    if (!SearchHintsAgree(reader, at, segments2 / 2)) return "character map search hints are wrong";
    // Ranges that index the glyph array must stay inside the file.
    for (std::uint32_t s = 0; s < segments2; s += 2) {
      const std::uint32_t end = *reader.U16(at + 14 + s);
      const std::uint32_t start = *reader.U16(at + 16 + segments2 + s);
      const std::size_t rangeAt = at + 16 + 3 * std::size_t(segments2) + s;
      const std::uint32_t range = *reader.U16(rangeAt);
      if (range != 0 && end >= start && !reader.Holds(rangeAt + range + 2 * (end - start), 2)) {
        return "character map range outside the file";
      }
    }
  } else if (*format == 6) {
    needed = 10 + 2 * std::size_t(reader.U16(at + 8).value_or(0));
  } else if (*format == 12 || *format == 13) {
    needed = 16 + 12 * std::size_t(reader.U32(at + 12).value_or(0));
  } else {
    return "character map format " + std::to_string(*format) + " is not read";
  }
  return room < needed ? "character map runs past its table" : "";
}

// Outlines, walked the way stb_truetype reads them so that every byte it reads lies inside
// the glyph, composites reference real glyphs without cycles, and no glyph grows too large.
class OutlineCheck {
 public:
  static constexpr int kMaxDepth = 8;
  static constexpr std::uint32_t kMaxPoints = 1u << 16;

  OutlineCheck(const Reader& reader, std::size_t glyf, std::size_t loca, bool longLocations,
               std::uint32_t glyphs)
      : reader_(reader), glyf_(glyf), loca_(loca), longLocations_(longLocations), shapes_(glyphs) {}

  std::string CheckAll() {
    for (std::uint32_t g = 0; g < shapes_.size(); ++g) {
      if (!Visit(g, 0)) return "glyph " + std::to_string(g) + " has a damaged outline";
    }
    return "";
  }

 private:
  struct Shape {
    enum class State { Unvisited, InProgress, Done } state = State::Unvisited;
    std::uint32_t points = 0;  // composites count their parts'
    int height = 0;            // how deep stb_truetype recurses below it
  };

  std::size_t Location(std::uint32_t g) const {
    return longLocations_ ? *reader_.U32(loca_ + 4 * g) : *reader_.U16(loca_ + 2 * g) * 2u;
  }

  // Null when damaged, cyclic, or deeper than kMaxDepth counting the `depth` above it.
  const Shape* Visit(std::uint32_t g, int depth) {
    Shape& shape = shapes_[g];
    if (shape.state == Shape::State::InProgress || depth > kMaxDepth) return nullptr;
    if (shape.state == Shape::State::Done) {
      return depth + shape.height <= kMaxDepth ? &shape : nullptr;
    }
    const std::size_t begin = Location(g);
    const std::size_t end = Location(g + 1);
    if (begin > end || (begin < end && end - begin < 10)) return nullptr;
    shape.state = Shape::State::InProgress;
    if (begin < end) {
      const auto contours = std::int16_t(*reader_.U16(glyf_ + begin));
      const std::size_t at = glyf_ + begin + 10;
      const std::size_t limit = glyf_ + end;
      const bool fine = contours > 0    ? Simple(at, limit, contours, shape)
                        : contours == 0 ? true
                                        : Composite(at, limit, depth, shape);
      if (!fine || shape.points > kMaxPoints) return nullptr;
    }
    shape.state = Shape::State::Done;
    return &shape;
  }

  bool Simple(std::size_t at, std::size_t limit, int contours, Shape& shape) const {
    const std::size_t instructionsAt = at + 2 * std::size_t(contours);
    if (instructionsAt + 2 > limit) return false;
    const std::uint32_t count = *reader_.U16(instructionsAt - 2) + 1;
    std::size_t cursor = instructionsAt + 2 + *reader_.U16(instructionsAt);
    std::size_t coordinateBytes = 0;
    int repeat = 0;
    std::uint8_t flags = 0;
    for (std::uint32_t i = 0; i < count; ++i) {
      if (repeat == 0) {
        if (cursor >= limit) return false;
        flags = *reader_.U8(cursor++);
        if (flags & 8) {
          if (cursor >= limit) return false;
          repeat = *reader_.U8(cursor++);
        }
      } else {
        --repeat;
      }
      coordinateBytes += (flags & 2) ? 1 : (flags & 16) ? 0 : 2;
      coordinateBytes += (flags & 4) ? 1 : (flags & 32) ? 0 : 2;
    }
    shape.points = count + 2 * std::uint32_t(contours);
    return cursor + coordinateBytes <= limit;
  }

  bool Composite(std::size_t at, std::size_t limit, int depth, Shape& shape) {
    for (bool more = true; more;) {
      if (at + 4 > limit) return false;
      const std::uint32_t flags = *reader_.U16(at);
      const std::uint32_t part = *reader_.U16(at + 2);
      // stb_truetype reads the index as signed and cannot match points (flag 2 clear).
      if (!(flags & 2) || part >= shapes_.size() || part >= 0x8000) return false;
      at += 4 + ((flags & 1) ? 4 : 2);
      at += (flags & 8) ? 2 : (flags & 64) ? 4 : (flags & 128) ? 8 : 0;
      if (at > limit) return false;
      const Shape* inner = Visit(part, depth + 1);
      if (!inner) return false;
      shape.points += inner->points;
      shape.height = std::max(shape.height, inner->height + 1);
      if (shape.points > kMaxPoints) return false;
      more = flags & 32;
    }
    return true;
  }

  const Reader& reader_;
  std::size_t glyf_;
  std::size_t loca_;
  bool longLocations_;
  std::vector<Shape> shapes_;
};

// Everything stb_truetype reads at load and for metrics must lie inside the file.
std::string CheckFontBytes(std::span<const std::uint8_t> bytes) {
  const Reader reader(bytes);
  if (bytes.size() < 12) return "too short for a font";
  if (bytes.size() > Font::kMaxFileBytes) return "larger than a font should be";
  if (!DirectoryFits(reader)) return "table directory runs past the file";
  const std::uint32_t version = *reader.U32(0);
  if (version != 0x00010000 && version != 0x74727565) return "not a TrueType font";
  std::array<std::optional<Table>, 7> tables;
  constexpr std::array<std::string_view, 7> kRequired{"cmap", "loca", "head", "glyf",
                                                      "hhea", "hmtx", "maxp"};
  for (std::size_t i = 0; i < kRequired.size(); ++i) {
    tables[i] = FindTable(reader, kRequired[i]);
    if (!tables[i]) return "table '" + std::string(kRequired[i]) + "' missing";
  }
  const auto& [cmap, loca, head, glyf, hhea, hmtx, maxp] = tables;
  if (head->length < 54 || maxp->length < 6 || hhea->length < 36) return "header tables cut short";
  const std::uint32_t unitsPerEm = *reader.U16(head->offset + 18);
  const std::uint32_t locFormat = *reader.U16(head->offset + 50);
  const std::uint32_t glyphs = *reader.U16(maxp->offset + 4);
  const std::uint32_t longMetrics = *reader.U16(hhea->offset + 34);
  if (unitsPerEm < 16 || unitsPerEm > 16384) return "units per em out of range";
  if (locFormat > 1) return "unknown glyph location format";
  if (glyphs == 0 || longMetrics == 0 || longMetrics > glyphs) return "no glyphs or metrics";
  if (hmtx->length < 4 * longMetrics + 2 * (glyphs - longMetrics)) return "metrics cut short";
  const std::size_t entry = locFormat == 0 ? 2 : 4;
  if (loca->length < entry * (glyphs + 1)) return "glyph locations cut short";
  for (std::uint32_t g = 0; g <= glyphs; ++g) {
    const std::size_t at = loca->offset + entry * g;
    const std::uint32_t where = entry == 2 ? *reader.U16(at) * 2 : *reader.U32(at);
    if (where > glyf->length) return "glyph location outside the glyph table";
  }
  if (std::string damage =
          OutlineCheck(reader, glyf->offset, loca->offset, locFormat == 1, glyphs).CheckAll();
      !damage.empty()) {
    return damage;
  }
  if (const auto kern = FindTable(reader, "kern"); kern) {
    if (kern->length < 18 || kern->length < 18 + 6 * std::size_t(*reader.U16(kern->offset + 10))) {
      return "kerning table cut short";
    }
  }
  return CheckCharacterMap(reader, *cmap);
}

struct Page {
  std::shared_ptr<Texture> texture;
  int shelfX = 0;
  int shelfY = 0;  // from the top
  int shelfHeight = 0;
};

struct Face {
  float scale = 0.0f;
  std::unordered_map<char32_t, Glyph> glyphs;
  int page = -1;  // index into the font's pages, the one being filled
};

}  // namespace

constexpr std::size_t kMaxRemembered = 1u << 16;

struct Font::Impl {
  std::vector<std::uint8_t> bytes;
  stbtt_fontinfo info{};
  int glyphCount = 0;
  std::unordered_map<int, Face> faces;
  std::vector<Page> pages;
  bool fullLogged = false;
  // Look-ups stb_truetype makes by searching its tables, remembered; cleared when they grow
  // past kMaxRemembered so that hostile text cannot grow them without end.
  std::unordered_map<char32_t, int> indices;
  std::unordered_map<std::uint32_t, int> kerning;  // font units, by glyph pair

  int GlyphIndex(char32_t codepoint) {
    if (auto found = indices.find(codepoint); found != indices.end()) return found->second;
    const int index = stbtt_FindGlyphIndex(&info, int(codepoint));
    if (indices.size() >= kMaxRemembered) indices.clear();
    return indices[codepoint] = index > 0 && index < glyphCount ? index : 0;
  }
  int KerningUnits(char32_t left, char32_t right) {
    const int first = GlyphIndex(left);
    const int second = GlyphIndex(right);
    const std::uint32_t key = std::uint32_t(first) << 16 | std::uint32_t(second);
    if (auto found = kerning.find(key); found != kerning.end()) return found->second;
    if (kerning.size() >= kMaxRemembered) kerning.clear();
    return kerning[key] = stbtt_GetGlyphKernAdvance(&info, first, second);
  }
  Glyph Rasterise(Face& face, int size, int index);
  std::optional<std::pair<int, int>> Place(Face& face, int size, int width, int height);
};

std::optional<std::pair<int, int>> Font::Impl::Place(Face& face, int size, int width, int height) {
  auto fits = [&](const Page& page) {
    if (page.shelfX + width + 1 > kPageSize) {
      return page.shelfY + page.shelfHeight + height + 1 <= kPageSize;
    }
    return page.shelfY + height + 1 <= kPageSize;
  };
  if (face.page < 0 || !fits(pages[face.page])) {
    if (int(pages.size()) >= kMaxPages) {
      if (!fullLogged) Log::Write("Font: atlas pages are full; new glyphs are not drawn");
      fullLogged = true;
      return std::nullopt;
    }
    auto texture = Texture::Create("Font atlas " + std::to_string(size), kPageSize, kPageSize);
    texture->Fill({255, 255, 255, 0});
    texture->SetWrapMode(TextureWrapMode::Clamp);
    pages.push_back({std::move(texture)});
    face.page = int(pages.size()) - 1;
  }
  Page& page = pages[face.page];
  if (page.shelfX + width + 1 > kPageSize) {
    page.shelfY += page.shelfHeight + 1;
    page.shelfX = 0;
    page.shelfHeight = 0;
  }
  const std::pair at{page.shelfX, page.shelfY};
  page.shelfX += width + 1;
  page.shelfHeight = std::max(page.shelfHeight, height);
  return at;
}

// The bitmap box comes from the outline's own points, not the glyph header's box, so that a
// header that lies cannot put ink outside the bitmap.
Glyph Font::Impl::Rasterise(Face& face, int size, int index) {
  int advance = 0;
  int bearing = 0;
  stbtt_GetGlyphHMetrics(&info, index, &advance, &bearing);
  Glyph glyph;
  glyph.advance = advance * face.scale;
  stbtt_vertex* vertices = nullptr;
  const int count = stbtt_GetGlyphShape(&info, index, &vertices);
  const auto release = [this](stbtt_vertex* shape) { stbtt_FreeShape(&info, shape); };
  const std::unique_ptr<stbtt_vertex, decltype(release)> owned(vertices, release);
  if (count <= 0) return glyph;
  int left = vertices[0].x, right = left, low = vertices[0].y, high = low;
  auto cover = [&](int x, int y) {
    left = std::min(left, x);
    right = std::max(right, x);
    low = std::min(low, y);
    high = std::max(high, y);
  };
  for (int i = 0; i < count; ++i) {
    cover(vertices[i].x, vertices[i].y);
    // A curve stays inside the hull of its ends and control point.
    if (vertices[i].type == STBTT_vcurve) cover(vertices[i].cx, vertices[i].cy);
  }
  const int x0 = int(std::floor(left * face.scale));
  const int y0 = int(std::floor(-high * face.scale));  // bitmap rows run downwards
  const int width = int(std::ceil(right * face.scale)) - x0;
  const int height = int(std::ceil(-low * face.scale)) - y0;
  // Outsized boxes come only from damaged outlines: draw those glyphs blank.
  if (width <= 0 || height <= 0 || width > 4 * size || height > 4 * size) return glyph;
  const auto at = Place(face, size, width, height);
  if (!at) return glyph;
  std::vector<unsigned char> coverage(std::size_t(width) * height);
  stbtt__bitmap bitmap{width, height, width, coverage.data()};
  stbtt_Rasterize(&bitmap, 0.35f, vertices, count, face.scale, face.scale, 0.0f, 0.0f, x0, y0, 1,
                  nullptr);
  Texture& texture = *pages[face.page].texture;
  // The bitmap runs top-down, the texture bottom-up.
  const int top = kPageSize - 1 - at->second;
  for (int row = 0; row < height; ++row) {
    for (int column = 0; column < width; ++column) {
      const unsigned char alpha = coverage[std::size_t(row) * width + column];
      if (alpha) texture.SetPixel(at->first + column, top - row, {255, 255, 255, alpha});
    }
  }
  const float page = float(kPageSize);
  glyph.box = {float(x0), float(-y0 - height), float(width), float(height)};
  glyph.uv = {at->first / page, (top - height + 1) / page, width / page, height / page};
  glyph.texture = &texture;
  return glyph;
}

std::unique_ptr<Font> Font::FromBytes(std::vector<std::uint8_t> bytes, std::string* error) {
  auto fail = [&](std::string reason) {
    if (error) *error = std::move(reason);
    return nullptr;
  };
  if (std::string reason = CheckFontBytes(bytes); !reason.empty()) return fail(reason);
  auto impl = std::make_unique<Impl>();
  impl->bytes = std::move(bytes);
  if (!stbtt_InitFont(&impl->info, impl->bytes.data(), 0)) return fail("the font did not load");
  // Kerning comes from the checked 'kern' table only; GPOS is not walked.
  impl->info.gpos = 0;
  impl->glyphCount = impl->info.numGlyphs;
  return std::unique_ptr<Font>(new Font(std::move(impl)));
}

std::unique_ptr<Font> Font::FromFile(const std::filesystem::path& path, std::string* error) {
  std::error_code code;
  const auto size = std::filesystem::file_size(path, code);
  if (code || size > kMaxFileBytes) {
    if (error) *error = code ? code.message() : "larger than a font should be";
    return nullptr;
  }
  std::ifstream file(path, std::ios::binary);
  std::vector<std::uint8_t> bytes(size);
  if (!file.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(size))) {
    if (error) *error = "could not be read";
    return nullptr;
  }
  return FromBytes(std::move(bytes), error);
}

Font::Font(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {
}

Font::~Font() = default;

FontMetrics Font::Metrics(float pixelSize) const {
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&impl_->info, &ascent, &descent, &gap);
  const float scale = stbtt_ScaleForMappingEmToPixels(&impl_->info, pixelSize);
  // Damaged headers can give negative measures; lines must still move down.
  const float above = std::max(0, ascent) * scale;
  const float below = std::max(0, -descent) * scale;
  const float height = above + below + std::max(0, gap) * scale;
  return {above, below, height > 0.0f ? height : pixelSize};
}

const Glyph& Font::GetGlyph(char32_t codepoint, float pixelSize) {
  const int size = RasterSize(pixelSize);
  Face& face = impl_->faces[size];
  if (face.scale == 0.0f) face.scale = stbtt_ScaleForMappingEmToPixels(&impl_->info, float(size));
  auto found = face.glyphs.find(codepoint);
  if (found != face.glyphs.end()) return found->second;
  const Glyph glyph = impl_->Rasterise(face, size, impl_->GlyphIndex(codepoint));
  return face.glyphs.emplace(codepoint, glyph).first->second;
}

float Font::Kerning(char32_t left, char32_t right, float pixelSize) {
  return impl_->KerningUnits(left, right) *
         stbtt_ScaleForMappingEmToPixels(&impl_->info, pixelSize);
}

int Font::RasterSize(float pixelSize) {
  for (int size : kRasterSizes) {
    if (pixelSize <= float(size)) return size;
  }
  return kRasterSizes.back();
}

std::vector<const Texture*> Font::Pages() const {
  std::vector<const Texture*> pages;
  for (const Page& page : impl_->pages) pages.push_back(page.texture.get());
  return pages;
}

}  // namespace platform
