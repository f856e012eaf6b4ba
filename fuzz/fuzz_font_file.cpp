#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/render/Texture.h"
#include "platform/ui/Font.h"

using platform::Font;

// A font either loads and then measures and rasterises text without fault, or says why not.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  auto font = Font::FromBytes(std::vector<std::uint8_t>(data, data + size), &error);
  if (!font) {
    if (error.empty()) std::abort();
    return 0;
  }
  if (!(font->Metrics(20.0f).lineHeight >= 0.0f)) std::abort();
  for (char32_t code : U"Hello, AV\u00e9\u2014\uFFFD\U0001F600") {
    for (float size : {9.0f, 40.0f}) {
      const platform::Glyph& glyph = font->GetGlyph(code, size);
      if (glyph.texture && (glyph.uv.x < 0.0f || glyph.uv.xMax() > 1.0f || glyph.uv.y < 0.0f ||
                            glyph.uv.yMax() > 1.0f)) {
        std::abort();
      }
      font->Kerning(U'A', code, size);
    }
  }
  return 0;
}
