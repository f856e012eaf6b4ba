/*
 * Draws the padlock at one size and samples single pixels, first for how opaque they are and then
 * for colour, so the drawing may change in detail as long as it still reads as a lock.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/base/Bitmap.h"
#include "scenes/MenuArt.h"

namespace {

struct Rgba {
  int r, g, b, a;
};

// x from the left, y from the top.
Rgba At(const platform::Bitmap& picture, int x, int y) {
  // Rows run from the top with four values a pixel: in a picture 48 wide, x 12 and y 40 start at
  // (40 * 48 + 12) * 4 = 7728.
  const std::size_t at = (static_cast<std::size_t>(y) * picture.width + x) * 4;
  return {picture.pixels[at], picture.pixels[at + 1], picture.pixels[at + 2],
          picture.pixels[at + 3]};
}

// What a locked button shows: a padlock that reads as one on any button behind it.
TEST(MenuArtTest, ThePadlockIsAGoldBodyAndShackleWithAKeyholeOnAClearGround) {
  // The spots below are pixel positions for this size and have to move with it.
  constexpr int kSize = 48;
  const platform::Bitmap lock = scenes::MenuArt::Padlock(kSize);
  ASSERT_EQ(lock.width, kSize);
  ASSERT_EQ(lock.height, kSize);
  ASSERT_EQ(lock.pixels.size(), std::size_t{kSize} * kSize * 4);
  struct Spot {
    const char* what;
    int x, y;
    bool opaque;
  };
  const Spot spots[] = {
      {"top-left corner", 1, 1, false},
      {"bottom-right corner", 46, 46, false},
      {"inside the shackle", 24, 18, false},
      {"the shackle's side", 13, 18, true},
      {"the body", 12, 40, true},
      {"the keyhole", 24, 30, true},
  };
  // The two checks leave no middle ground: an alpha of 100 fails the first for an opaque spot and
  // the second for a clear one.
  for (const Spot& spot : spots) {
    EXPECT_EQ(At(lock, spot.x, spot.y).a > 200, spot.opaque) << spot.what;
    EXPECT_EQ(At(lock, spot.x, spot.y).a < 30, !spot.opaque) << spot.what;
  }
  const Rgba body = At(lock, 12, 40);
  EXPECT_GT(body.r, 180);
  EXPECT_GT(body.r, body.b + 80);  // gold, not grey
  const Rgba hole = At(lock, 24, 30);
  EXPECT_LT(hole.r + hole.g + hole.b, 60);
}

TEST(MenuArtTest, NoSizeGivesAnEmptyPadlock) {
  EXPECT_TRUE(scenes::MenuArt::Padlock(0).pixels.empty());
  EXPECT_TRUE(scenes::MenuArt::Padlock(-3).pixels.empty());
}

}  // namespace
