#include <gtest/gtest.h>

#include "platform/base/LogCapture.h"
#include "platform/render/Texture.h"
#include "platform/render/TexturePainter.h"

namespace {

using platform::Color;
using platform::Color32;
using platform::TexturePainter;

TEST(TexturePainterTest, PaintsEachPixelByItsPlaceFromTheBottomRow) {
  auto texture = TexturePainter::Paint("Ramp", 4, 2, [](const TexturePainter::Pixel& p) {
    return Color{p.u, p.v, p.x == 3 && p.y == 1 ? 1.0f : 0.0f};
  });
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->name(), "Ramp");
  EXPECT_EQ(texture->GetPixel(0, 0), (Color32::From(Color{0, 0, 0})));
  EXPECT_EQ(texture->GetPixel(2, 0), (Color32::From(Color{0.5f, 0, 0})));
  EXPECT_EQ(texture->GetPixel(1, 1), (Color32::From(Color{0.25f, 0.5f, 0})));
  EXPECT_EQ(texture->pixels().back(), (Color32::From(Color{0.75f, 0.5f, 1})));
}

TEST(TexturePainterTest, RefusedSizeGivesNullAndNeverAsksTheRule) {
  platform::LogCapture log;
  int asked = 0;
  const auto rule = [&](const TexturePainter::Pixel&) { return ++asked, Color{}; };
  EXPECT_EQ(TexturePainter::Paint("None", 0, 8, rule), nullptr);
  EXPECT_EQ(TexturePainter::Paint("Huge", platform::Texture::kMaxSize + 1, 1, rule), nullptr);
  EXPECT_EQ(asked, 0);
  EXPECT_EQ(log.Count("refused size"), 2);
}

}  // namespace
