#include <gtest/gtest.h>

#include <vector>

#include "platform/base/Bitmap.h"
#include "platform/render/Texture.h"

namespace {

using platform::Color32;

TEST(TextureFromBitmapTest, TheTopRowOfThePictureIsTheTopRowOfTheTexture) {
  const platform::Bitmap bitmap{1, 2, {255, 0, 0, 255, 0, 0, 255, 128}};  // red over blue
  const auto texture = platform::Texture::FromBitmap("picture", bitmap);
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->GetPixel(0, 1), (Color32{255, 0, 0, 255}));
  EXPECT_EQ(texture->GetPixel(0, 0), (Color32{0, 0, 255, 128}));
}

TEST(TextureFromBitmapTest, PixelsThatDoNotMatchTheSizeAreRefused) {
  EXPECT_EQ(platform::Texture::FromBitmap("short", {2, 2, std::vector<std::uint8_t>(12)}), nullptr);
  EXPECT_EQ(platform::Texture::FromBitmap("none", {}), nullptr);
}

}  // namespace
