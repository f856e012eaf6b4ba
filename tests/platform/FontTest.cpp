#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "FontFixture.h"
#include "platform/base/LogCapture.h"
#include "platform/render/Texture.h"
#include "platform/ui/Font.h"
#include "platform/ui/FontLibrary.h"
#include "support/TestEngine.h"

namespace {

using platform::Font;
using platform::FontLibrary;
using testing_support::kDejaVuSans;
using Bytes = std::vector<std::uint8_t>;

Bytes ReadAll(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(file), {});
}

void PutU32(Bytes& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = std::uint8_t(value >> (24 - 8 * i));
}

// The byte offset of a table's directory record.
std::size_t RecordOf(const Bytes& bytes, const char* tag) {
  const std::size_t count = bytes[4] << 8 | bytes[5];
  for (std::size_t i = 0; i < count; ++i) {
    if (std::equal(tag, tag + 4, bytes.begin() + 12 + 16 * i)) return 12 + 16 * i;
  }
  return 0;
}

std::uint32_t U32At(const Bytes& bytes, std::size_t at) {
  return std::uint32_t(bytes[at]) << 24 | bytes[at + 1] << 16 | bytes[at + 2] << 8 | bytes[at + 3];
}

// Where glyph g's outline starts in the file.
std::size_t GlyphStart(const Bytes& bytes, std::size_t g) {
  const std::size_t head = U32At(bytes, RecordOf(bytes, "head") + 8);
  const std::size_t loca = U32At(bytes, RecordOf(bytes, "loca") + 8);
  const std::size_t glyf = U32At(bytes, RecordOf(bytes, "glyf") + 8);
  if (bytes[head + 51] == 1) return glyf + U32At(bytes, loca + 4 * g);
  return glyf + (bytes[loca + 2 * g] << 8 | bytes[loca + 2 * g + 1]) * 2;
}

// The first glyph with an outline, simple or composite.
std::size_t FirstGlyph(const Bytes& bytes, bool composite) {
  for (std::size_t g = 0;; ++g) {
    const std::size_t at = GlyphStart(bytes, g);
    const bool empty = GlyphStart(bytes, g + 1) == at;
    if (!empty && bool(bytes[at] & 0x80) == composite) return g;
  }
}

using FontTest = testing_support::FontFixture;

TEST_F(FontTest, GlyphsAreInkedIntoAnAtlasPage) {
  const platform::Glyph& glyph = font->GetGlyph(U'H', 32.0f);
  ASSERT_NE(glyph.texture, nullptr);
  EXPECT_GT(glyph.advance, 15.0f);
  EXPECT_NEAR(glyph.box.y, 0.0f, 1.0f);  // 'H' sits on the baseline
  EXPECT_GT(glyph.box.height, 20.0f);
  // Coverage inside the uv rectangle: the left stem of the H is solid.
  const platform::Texture& page = *glyph.texture;
  const int x = int(glyph.uv.x * page.width()) + 1;
  const int y = int((glyph.uv.y + glyph.uv.height * 0.5f) * page.height());
  EXPECT_GT(page.GetPixel(x, y).a, 200);
  EXPECT_EQ(font->GetGlyph(U' ', 32.0f).texture, nullptr);
  EXPECT_GT(font->GetGlyph(U' ', 32.0f).advance, 5.0f);
}

TEST_F(FontTest, SizesShareRasterisationsFromAFixedSet) {
  EXPECT_EQ(Font::RasterSize(13.0f), 14);
  EXPECT_EQ(Font::RasterSize(14.0f), 14);
  EXPECT_EQ(Font::RasterSize(2000.0f), 128);
  EXPECT_EQ(&font->GetGlyph(U'a', 13.0f), &font->GetGlyph(U'a', 14.0f));
  const platform::FontMetrics small = font->Metrics(10.0f);
  const platform::FontMetrics large = font->Metrics(20.0f);
  EXPECT_NEAR(large.lineHeight, 2.0f * small.lineHeight, 1e-3f);
  EXPECT_GT(small.ascent, small.descent);
}

TEST_F(FontTest, KerningPullsAPairTogether) {
  EXPECT_LT(font->Kerning(U'A', U'V', 40.0f), 0.0f);
  EXPECT_EQ(font->Kerning(U'H', U'H', 40.0f), 0.0f);
}

TEST_F(FontTest, AtlasStaysWithinItsPageBudget) {
  platform::LogCapture log;
  for (char32_t code = 0x20; code < 0x2000; ++code) font->GetGlyph(code, 128.0f);
  EXPECT_EQ(font->Pages().size(), std::size_t(Font::kMaxPages));
  EXPECT_EQ(log.Count("atlas pages are full"), 1);
}

TEST(FontMeasuresTest, NegativeVerticalMeasuresStillMoveLinesDown) {
  if (!std::filesystem::exists(kDejaVuSans)) GTEST_SKIP() << "fonts-dejavu-core is not installed";
  Bytes bytes = ReadAll(kDejaVuSans);
  const std::size_t hhea = U32At(bytes, RecordOf(bytes, "hhea") + 8);
  bytes[hhea + 4] = 0xFE;  // ascender -512 or so
  bytes[hhea + 6] = 0x7F;  // descender positive
  std::string error;
  const auto font = Font::FromBytes(bytes, &error);
  ASSERT_NE(font, nullptr) << error;
  const platform::FontMetrics metrics = font->Metrics(20.0f);
  EXPECT_GE(metrics.ascent, 0.0f);
  EXPECT_GE(metrics.descent, 0.0f);
  EXPECT_GT(metrics.lineHeight, 0.0f);
}

struct DamageCase {
  const char* name;
  std::function<void(Bytes&)> damage;
};

class DamagedFontTest : public testing::TestWithParam<DamageCase> {};

TEST_P(DamagedFontTest, IsRefusedWithAReason) {
  if (!std::filesystem::exists(kDejaVuSans)) GTEST_SKIP() << "fonts-dejavu-core is not installed";
  Bytes bytes = ReadAll(kDejaVuSans);
  GetParam().damage(bytes);
  std::string error;
  EXPECT_EQ(Font::FromBytes(bytes, &error), nullptr);
  EXPECT_FALSE(error.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedFontTest,
    testing::Values(
        DamageCase{"Empty", [](Bytes& b) { b.clear(); }},
        DamageCase{"CutInTheDirectory", [](Bytes& b) { b.resize(100); }},
        DamageCase{"CutAfterTheDirectory", [](Bytes& b) { b.resize(4096); }},
        DamageCase{"NotTrueType", [](Bytes& b) { PutU32(b, 0, 0x4F54544F); }},
        DamageCase{"CharacterMapPastTheEnd",
                   [](Bytes& b) { PutU32(b, RecordOf(b, "cmap") + 8, std::uint32_t(b.size())); }},
        DamageCase{"OptionalKerningTablePastTheEnd",
                   [](Bytes& b) { PutU32(b, RecordOf(b, "kern") + 12, std::uint32_t(b.size())); }},
        DamageCase{"GlyphTableShrunk", [](Bytes& b) { PutU32(b, RecordOf(b, "glyf") + 12, 16); }},
        DamageCase{"InstructionsRunPastTheGlyph",
                   [](Bytes& b) {
                     const std::size_t at = GlyphStart(b, FirstGlyph(b, false));
                     const std::size_t contours = b[at] << 8 | b[at + 1];
                     b[at + 10 + 2 * contours] = 0xFF;
                     b[at + 11 + 2 * contours] = 0xFF;
                   }},
        DamageCase{"CompositeContainsItself",
                   [](Bytes& b) {
                     const std::size_t g = FirstGlyph(b, true);
                     const std::size_t at = GlyphStart(b, g);
                     b[at + 12] = std::uint8_t(g >> 8);
                     b[at + 13] = std::uint8_t(g);
                   }},
        DamageCase{"HugeTableCount",
                   [](Bytes& b) {
                     b[4] = 0xFF;
                     b[5] = 0xFF;
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FontLibraryTest, MissingFontIsOneClearLineAndNoFont) {
  platform::LogCapture log;
  FontLibrary library({"/nonexistent/DejaVuSans.ttf"}, FontLibrary::SystemFontFolders());
  EXPECT_EQ(library.uiFont(), nullptr);
  EXPECT_EQ(library.uiFont(), nullptr);
  EXPECT_EQ(log.Count("fonts-dejavu-core"), 1);
  EXPECT_TRUE(log.Contains("/nonexistent/DejaVuSans.ttf: not found"));
}

TEST(FontLibraryTest, RefusesAFontOutsideTheSystemFolders) {
  if (!std::filesystem::exists(kDejaVuSans)) GTEST_SKIP() << "fonts-dejavu-core is not installed";
  const std::filesystem::path folder = testing_support::MakeTempFolder();
  std::filesystem::copy_file(kDejaVuSans, folder / "Copy.ttf");
  // A path spelled through a trusted folder with ".." is judged by where it leads.
  platform::LogCapture log;
  FontLibrary library(
      {folder / "Copy.ttf", "/usr/share/fonts/../../.." / folder.relative_path() / "Copy.ttf"},
      FontLibrary::SystemFontFolders());
  EXPECT_EQ(library.uiFont(), nullptr);
  EXPECT_EQ(log.Count("outside the system font folders"), 1);
  std::filesystem::remove_all(folder);
}

TEST(FontLibraryTest, TakesTheFirstCandidateThatLoads) {
  if (!std::filesystem::exists(kDejaVuSans)) GTEST_SKIP() << "fonts-dejavu-core is not installed";
  FontLibrary library({"/usr/share/fonts/none.ttf", kDejaVuSans}, FontLibrary::SystemFontFolders());
  EXPECT_NE(library.uiFont(), nullptr);
}

}  // namespace
