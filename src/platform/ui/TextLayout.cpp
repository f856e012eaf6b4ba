#include "platform/ui/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/ui/Font.h"

namespace platform {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

struct Character {
  char32_t code;
  float size;  // pixels
  const Glyph* glyph = nullptr;
  float scale = 1.0f;    // from the glyph's raster size to `size`
  float advance = 0.0f;  // pixels
  float kerning = 0.0f;  // against the character before, when on the same line
};

struct Line {
  std::size_t begin;
  std::size_t end;
  float width = 0.0f;  // without trailing spaces
  FontMetrics metrics;
};

// One code point from the front of `bytes`, which it advances past; malformed
// sequences, overlong forms and surrogates give the replacement character.
char32_t DecodeOne(std::string_view& bytes) {
  const auto lead = static_cast<unsigned char>(bytes[0]);
  const int length = lead < 0x80       ? 1
                     : lead >> 5 == 6  ? 2
                     : lead >> 4 == 14 ? 3
                     : lead >> 3 == 30 ? 4
                                       : 0;
  if (length == 0 || std::size_t(length) > bytes.size()) {
    bytes.remove_prefix(1);
    return kReplacement;
  }
  char32_t code = length == 1 ? lead : lead & (0x7F >> length);
  for (int i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(bytes[i]);
    if (next >> 6 != 2) {
      bytes.remove_prefix(i);
      return kReplacement;
    }
    code = code << 6 | (next & 0x3F);
  }
  bytes.remove_prefix(length);
  constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
    return kReplacement;
  }
  return code;
}

std::vector<Character> Decode(std::span<const TextRun> runs, float scale) {
  std::vector<Character> characters;
  for (const TextRun& run : runs) {
    const float size = float(run.size) * scale;
    for (std::string_view rest = run.text; !rest.empty();) {
      char32_t code = DecodeOne(rest);
      if (code == '\r') continue;
      if (code == '\t') code = ' ';
      characters.push_back({code, size});
    }
  }
  return characters;
}

class Layouter {
 public:
  // Glyphs and advances are looked up once here, for all three passes.
  Layouter(Font& font, std::vector<Character>& characters) : font_(font), characters_(characters) {
    for (std::size_t i = 0; i < characters.size(); ++i) {
      Character& at = characters[i];
      at.glyph = &font.GetGlyph(at.code, at.size);
      at.scale = at.size / float(Font::RasterSize(at.size));
      at.advance = at.glyph->advance * at.scale;
      if (i > 0 && characters[i - 1].size == at.size) {
        at.kerning = font.Kerning(characters[i - 1].code, at.code, at.size);
      }
    }
  }

  // The pen's move past character i, on a line that starts at `begin`.
  float Advance(std::size_t i, std::size_t begin) const {
    return characters_[i].advance + (i > begin ? characters_[i].kerning : 0.0f);
  }

  std::vector<Line> BreakLines(float maxWidth) {
    std::vector<Line> lines;
    std::size_t begin = 0;
    std::size_t lastSpace = std::string_view::npos;
    float width = 0.0f;
    float sinceSpace = 0.0f;
    for (std::size_t i = 0; i < characters_.size(); ++i) {
      const char32_t code = characters_[i].code;
      if (code == '\n') {
        lines.push_back(Close(begin, i));
        begin = i + 1;
        lastSpace = std::string_view::npos;
        width = sinceSpace = 0.0f;
        continue;
      }
      const float advance = Advance(i, begin);
      if (code != ' ' && lastSpace != std::string_view::npos && width + advance > maxWidth) {
        lines.push_back(Close(begin, lastSpace));
        begin = lastSpace + 1;
        lastSpace = std::string_view::npos;
        width = sinceSpace;
      }
      width += advance;
      sinceSpace += advance;
      if (code == ' ') {
        lastSpace = i;
        sinceSpace = 0.0f;
      }
    }
    lines.push_back(Close(begin, characters_.size()));
    return lines;
  }

  void Emit(const Line& line, float x, float baseline, Color color,
            std::vector<UiQuad>& quads) const {
    float pen = x;
    for (std::size_t i = line.begin; i < line.end; ++i) {
      const Character& at = characters_[i];
      if (i > line.begin) pen += at.kerning;
      const Glyph& glyph = *at.glyph;
      if (glyph.texture) {
        const Rect rect{pen + glyph.box.x * at.scale, baseline + glyph.box.y * at.scale,
                        glyph.box.width * at.scale, glyph.box.height * at.scale};
        quads.push_back({rect, glyph.uv, glyph.texture, color});
      }
      pen += at.advance;
    }
  }

 private:
  // An empty line is as tall as the text around it.
  Line Close(std::size_t begin, std::size_t end) {
    Line line{begin, end, 0.0f, {}};
    std::size_t last = end;
    while (last > begin && characters_[last - 1].code == ' ') --last;
    for (std::size_t i = begin; i < last; ++i) line.width += Advance(i, begin);
    float size = 0.0f;
    for (std::size_t i = begin; i < end; ++i) size = std::max(size, characters_[i].size);
    if (size == 0.0f) size = characters_[std::min(end, characters_.size() - 1)].size;
    // Lines of mixed sizes take the ascent and height of their largest run.
    line.metrics = font_.Metrics(size);
    return line;
  }

  Font& font_;
  const std::vector<Character>& characters_;
};

float BlockTop(const Rect& rect, TextAnchor alignment, float blockHeight) {
  switch (alignment) {
    case TextAnchor::UpperLeft:
    case TextAnchor::UpperCenter:
    case TextAnchor::UpperRight:
      return rect.yMax();
    case TextAnchor::MiddleLeft:
    case TextAnchor::MiddleCenter:
    case TextAnchor::MiddleRight:
      return rect.y + (rect.height + blockHeight) * 0.5f;
    default:
      return rect.y + blockHeight;
  }
}

float LineStart(const Rect& rect, TextAnchor alignment, float width) {
  switch (alignment) {
    case TextAnchor::UpperLeft:
    case TextAnchor::MiddleLeft:
    case TextAnchor::LowerLeft:
      return rect.x;
    case TextAnchor::UpperCenter:
    case TextAnchor::MiddleCenter:
    case TextAnchor::LowerCenter:
      return rect.x + (rect.width - width) * 0.5f;
    default:
      return rect.xMax() - width;
  }
}

}  // namespace

void TextLayout::Append(Font& font, std::span<const TextRun> runs, const Rect& rect,
                        const TextStyle& style, std::vector<UiQuad>& quads) {
  std::vector<Character> characters = Decode(runs, style.scale);
  if (characters.empty()) return;
  Layouter layouter(font, characters);
  const std::vector<Line> lines = layouter.BreakLines(rect.width);
  float blockHeight = 0.0f;
  for (const Line& line : lines) blockHeight += line.metrics.lineHeight;
  // Whole pixels keep the glyphs as sharp as they were rasterised.
  float top = BlockTop(rect, style.alignment, blockHeight);
  for (const Line& line : lines) {
    const float baseline = std::round(top - line.metrics.ascent);
    const float x = std::round(LineStart(rect, style.alignment, line.width));
    layouter.Emit(line, x, baseline, style.color, quads);
    top -= line.metrics.lineHeight;
  }
}

}  // namespace platform
