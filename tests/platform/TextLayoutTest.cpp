#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "FontFixture.h"
#include "platform/ui/Font.h"
#include "platform/ui/TextLayout.h"

namespace {

using platform::Rect;
using platform::TextAnchor;
using platform::TextRun;
using platform::UiQuad;

class TextLayoutTest : public testing_support::FontFixture {
 protected:
  std::vector<UiQuad> Lay(std::vector<TextRun> runs, Rect rect,
                          TextAnchor alignment = TextAnchor::UpperLeft) {
    std::vector<UiQuad> quads;
    platform::TextLayout::Append(*font, runs, rect, {alignment, platform::Color::Red(), 1.0f},
                                 quads);
    return quads;
  }
  std::vector<UiQuad> Lay(const std::string& text, Rect rect,
                          TextAnchor alignment = TextAnchor::UpperLeft) {
    return Lay({{text, 20}}, rect, alignment);
  }
};

// The ink's bounding box.
Rect Ink(const std::vector<UiQuad>& quads) {
  float left = 1e9f, bottom = 1e9f, right = -1e9f, top = -1e9f;
  for (const UiQuad& quad : quads) {
    left = std::min(left, quad.rect.x);
    bottom = std::min(bottom, quad.rect.y);
    right = std::max(right, quad.rect.xMax());
    top = std::max(top, quad.rect.yMax());
  }
  return {left, bottom, right - left, top - bottom};
}

TEST_F(TextLayoutTest, HelloRunsRightwardOnOneBaselineInItsColour) {
  const auto quads = Lay("Hello", {100, 100, 500, 100});
  ASSERT_EQ(quads.size(), 5u);
  for (std::size_t i = 1; i < quads.size(); ++i) {
    EXPECT_GT(quads[i].rect.x, quads[i - 1].rect.x) << i;
  }
  for (const UiQuad& quad : quads) {
    EXPECT_EQ(quad.color, platform::Color::Red());
    EXPECT_NE(quad.texture, nullptr);
  }
  // 'l' twice: same glyph, same height, one advance apart.
  EXPECT_EQ(quads[2].rect.y, quads[3].rect.y);
  EXPECT_EQ(quads[2].uv, quads[3].uv);
}

TEST_F(TextLayoutTest, NewLineMovesDownOneLineHeight) {
  const auto quads = Lay("H\nH\n\nH", {0, 0, 500, 300});
  ASSERT_EQ(quads.size(), 3u);
  const float lineHeight = font->Metrics(20.0f).lineHeight;
  EXPECT_NEAR(quads[0].rect.y - quads[1].rect.y, lineHeight, 1.0f);
  EXPECT_NEAR(quads[1].rect.y - quads[2].rect.y, 2.0f * lineHeight, 1.0f);  // the empty line counts
  EXPECT_EQ(quads[0].rect.x, quads[1].rect.x);
}

TEST_F(TextLayoutTest, SizeTagMakesItsRunTaller) {
  const auto quads = Lay({{"H", 14}, {"H", 40}, {"H", 14}}, {0, 0, 500, 200});
  ASSERT_EQ(quads.size(), 3u);
  EXPECT_NEAR(quads[1].rect.height / quads[0].rect.height, 40.0f / 14.0f, 0.2f);
  EXPECT_EQ(quads[0].rect.y, quads[2].rect.y);  // one shared baseline
  EXPECT_NEAR(quads[0].rect.y, quads[1].rect.y, 1.0f);
  // The line is as tall as its largest run: the small glyphs sit under the large ascent.
  EXPECT_NEAR(quads[0].rect.y, 200.0f - font->Metrics(40.0f).ascent, 1.0f);
}

struct AlignmentCase {
  TextAnchor anchor;
  float across;  // share of the free width left of the text
  float down;    // share of the free height above it
};

class TextAlignmentTest : public TextLayoutTest,
                          public testing::WithParamInterface<AlignmentCase> {};

// Against the upper-left placement, each anchor moves the block by its share of the free space.
TEST_P(TextAlignmentTest, PlacesTheBlockByItsAnchor) {
  const Rect rect{100, 50, 600, 300};
  const Rect home = Ink(Lay("Hi", rect));
  const Rect corner = Ink(Lay("Hi", rect, TextAnchor::LowerRight));
  const Rect placed = Ink(Lay("Hi", rect, GetParam().anchor));
  // The far corner: flush right (within the last glyph's side bearing), the baseline one
  // descent above the bottom.
  EXPECT_NEAR(corner.xMax(), rect.xMax(), 3.0f);
  EXPECT_NEAR(corner.y, rect.y + font->Metrics(20.0f).lineHeight - font->Metrics(20.0f).ascent,
              1.0f);
  EXPECT_NEAR(placed.x - home.x, GetParam().across * (corner.x - home.x), 1.0f);
  EXPECT_NEAR(home.y - placed.y, GetParam().down * (home.y - corner.y), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(NineAnchors, TextAlignmentTest,
                         testing::Values(AlignmentCase{TextAnchor::UpperLeft, 0, 0},
                                         AlignmentCase{TextAnchor::UpperCenter, 0.5f, 0},
                                         AlignmentCase{TextAnchor::UpperRight, 1, 0},
                                         AlignmentCase{TextAnchor::MiddleLeft, 0, 0.5f},
                                         AlignmentCase{TextAnchor::MiddleCenter, 0.5f, 0.5f},
                                         AlignmentCase{TextAnchor::MiddleRight, 1, 0.5f},
                                         AlignmentCase{TextAnchor::LowerLeft, 0, 1},
                                         AlignmentCase{TextAnchor::LowerCenter, 0.5f, 1},
                                         AlignmentCase{TextAnchor::LowerRight, 1, 1}));

TEST_F(TextLayoutTest, WrapsBetweenWordsAtTheWidth) {
  const Rect wide{0, 0, 1000, 200};
  const float twoWords = Ink(Lay("aa aa", wide)).xMax() + 2.0f;
  const auto quads = Lay("aa aa aa", {0, 0, twoWords, 200});
  ASSERT_EQ(quads.size(), 6u);
  EXPECT_EQ(quads[3].rect.y, quads[0].rect.y);  // "aa aa" stays together
  EXPECT_EQ(quads[4].rect.x, quads[0].rect.x);  // the third word starts the next line
  EXPECT_NEAR(quads[0].rect.y - quads[4].rect.y, font->Metrics(20.0f).lineHeight, 1.0f);
}

TEST_F(TextLayoutTest, RightAlignedWrappedLinesIgnoreTheSpaceAtTheBreak) {
  const float oneWord = Ink(Lay("aa", {0, 0, 1000, 200})).width;
  const auto quads = Lay("aa aa", {0, 0, oneWord * 1.5f, 200}, TextAnchor::UpperRight);
  ASSERT_EQ(quads.size(), 4u);
  EXPECT_EQ(quads[0].rect.x, quads[2].rect.x);
}

TEST_F(TextLayoutTest, AWordWiderThanTheRectStandsAloneAndOverflows) {
  const auto quads = Lay("a aaaaaaaaaa a", {0, 0, 30, 200});
  ASSERT_EQ(quads.size(), 12u);
  EXPECT_EQ(quads[1].rect.y, quads[10].rect.y);
  EXPECT_GT(quads[10].rect.xMax(), 30.0f);
  EXPECT_LT(quads[11].rect.y, quads[10].rect.y);
}

TEST_F(TextLayoutTest, MalformedUtf8ShowsReplacementsAndNoCrash) {
  const auto quads = Lay(std::string("a\xC3\x28\xF0\x9F\x98"
                                     "b\xE9"),
                         {0, 0, 500, 100});
  // a, U+FFFD for each broken sequence, '(' and b: nothing is dropped silently.
  EXPECT_EQ(quads.size(), 6u);
  EXPECT_EQ(Lay("", {0, 0, 100, 100}).size(), 0u);
}

}  // namespace
