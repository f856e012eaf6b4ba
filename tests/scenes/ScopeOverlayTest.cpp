#include <gtest/gtest.h>

#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectLayout.h"
#include "scenes/ScopeMask.h"
#include "scenes/ScopeOverlay.h"
#include "support/TestEngine.h"

namespace {

using scenes::ScopeOverlay;

class ScopeOverlayTest : public testing::Test {
 protected:
  static constexpr int kSize = 512;
  static constexpr int kMid = kSize / 2;
  std::shared_ptr<platform::Texture> scope = ScopeOverlay::MakeTexture(kSize);

  int AlphaAt(int x, int y) const { return scope->GetPixel(x, y).a; }
};

TEST_F(ScopeOverlayTest, ClearCircleInsideADarkRing) {
  EXPECT_EQ(scope->width(), kSize);
  // Off the axes inside the circle: clear.
  EXPECT_EQ(AlphaAt(kMid + 60, kMid + 90), 0);
  EXPECT_EQ(AlphaAt(kMid - 150, kMid - 40), 0);
  // Corners and just beyond the rim: dark and opaque.
  for (auto [x, y] : {std::pair{0, 0}, {kSize - 1, 0}, {0, kSize - 1}, {kSize - 1, kSize - 1}}) {
    EXPECT_EQ(scope->GetPixel(x, y), (platform::Color32{0, 0, 0, 255}));
  }
  const int rim = int(ScopeOverlay::kClearRadius * kMid);
  EXPECT_EQ(AlphaAt(kMid + 120, kMid + rim), 255);  // above the circle off the axis
  // The rim is anti-aliased: partly covered pixels exist on the edge.
  int partial = 0;
  for (int x = kMid; x < kSize; ++x) {
    const int a = AlphaAt(x, kMid + 100);
    partial += a > 0 && a < 255;
  }
  EXPECT_GE(partial, 1);
}

TEST_F(ScopeOverlayTest, ReticleLinesOnTheAxesWithAGapAndACentreDot) {
  const int gap = int(ScopeOverlay::kGapRadius * kMid);
  for (int offset : {gap + 10, 100, 200}) {
    EXPECT_GT(AlphaAt(kMid + offset, kMid), 100) << offset;
    EXPECT_GT(AlphaAt(kMid - 1 - offset, kMid), 100) << offset;
    EXPECT_GT(AlphaAt(kMid, kMid + offset), 100) << offset;
    EXPECT_GT(AlphaAt(kMid, kMid - 1 - offset), 100) << offset;
  }
  EXPECT_EQ(AlphaAt(kMid + gap / 2 + 2, kMid), 0);  // the gap
  EXPECT_GT(AlphaAt(kMid, kMid), 200);              // the dot
  // Thin near the middle, heavier posts towards the rim.
  EXPECT_EQ(AlphaAt(kMid + 100, kMid + 2), 0);
  EXPECT_GT(AlphaAt(kMid + 200, kMid + 2), 100);
}

TEST_F(ScopeOverlayTest, SameSizeSamePixels) {
  const auto again = ScopeOverlay::MakeTexture(kSize);
  EXPECT_TRUE(std::equal(scope->pixels().begin(), scope->pixels().end(), again->pixels().begin()));
  EXPECT_EQ(ScopeOverlay::MakeTexture(1)->width(), ScopeOverlay::kMinSize);
  const auto sprite = ScopeOverlay::MakeSprite(64);
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->rect(), (platform::Rect{0, 0, 64, 64}));
}

// While the scope shows, the listed texts and buttons are off; those already off stay off.
TEST(ScopeMaskTest, TheListedObjectsHideWhileTheScopeShowsAndComeBackAfter) {
  testing_support::TestEngine test;
  platform::GameObject& canvas = test->CreateObject("Canvas");
  canvas.AddComponent<platform::RectLayout>();
  canvas.AddComponent<platform::Canvas>();
  platform::GameObject& scopeObject = test->CreateObject("Scope");
  scopeObject.transform().SetParent(&canvas.transform());
  scopeObject.SetActive(false);
  scenes::ScopeMask& mask = scenes::ScopeMask::Attach(scopeObject.AddComponent<platform::Image>());
  platform::GameObject& title = test->CreateObject("Title");
  platform::GameObject& offAlready = test->CreateObject("Hint");
  offAlready.SetActive(false);
  mask.hiddenWhileZoomed = {&title, &offAlready};
  test.Frames(1);

  scopeObject.SetActive(true);
  test.Frames(1);
  EXPECT_FALSE(title.activeSelf());
  // The ring is a square as high as the 1280 x 720 screen, in the middle.
  EXPECT_EQ(scopeObject.GetComponent<platform::RectLayout>()->ScreenRect(),
            (platform::Rect{280, 0, 720, 720}));

  scopeObject.SetActive(false);
  EXPECT_TRUE(title.activeSelf());
  EXPECT_FALSE(offAlready.activeSelf());
}

}  // namespace
