#include <gtest/gtest.h>

#include <string>

#include "platform/device/StandInAdMediation.h"
#include "scenes/AdsFacadePart.h"
#include "support/TestEngine.h"

namespace {

class StandInAdViewTest : public testing::Test {
 protected:
  void SetUp() override {
    scenes::BuildAdsFacadePart(test->activeScene());
    test.Frames(1);
  }
  bool Drawn(const std::string& text) {
    for (const auto& label : test->overlay().commands())
      if (label.text.starts_with(text)) return true;
    return false;
  }
  platform::StandInAdMediation& ads() { return test->adMediation(); }

  testing_support::TestEngine test;
};

TEST_F(StandInAdViewTest, ABannerIsAStripAlongTheBottomOfTheScreen) {
  ads().ShowBanner(3);
  test.Frames(1);
  ASSERT_EQ(test->overlay().commands().size(), 1u);
  const auto& strip = test->overlay().commands().front();
  EXPECT_EQ(strip.text, "Advert 3");
  EXPECT_EQ(strip.rect.y + strip.rect.height, static_cast<float>(test->overlay().screenHeight()));
  EXPECT_EQ(strip.rect.width, static_cast<float>(test->overlay().screenWidth()));
}

TEST_F(StandInAdViewTest, TheFullScreenCardClosesAfterItsSecondsOfRealTimeEvenWhilePaused) {
  test->time().SetTimeScale(0);
  ads().ShowInterstitial(2);
  test.RealSeconds(ads().settings().interstitialSeconds - 0.1);
  EXPECT_TRUE(Drawn("Advert 2"));
  test.RealSeconds(0.2);
  EXPECT_FALSE(ads().interstitial());
  EXPECT_FALSE(Drawn("Advert 2"));
}

TEST_F(StandInAdViewTest, ATapClosesTheFullScreenCardAndTheBannerComesBack) {
  ads().ShowBanner(1);
  ads().ShowInterstitial(2);
  test.Frames(1);
  EXPECT_TRUE(Drawn("Advert 2\nTap to close"));
  test->input().SetMouseButton(0, true);
  test.Frames(1);
  EXPECT_FALSE(ads().interstitial());
  EXPECT_TRUE(Drawn("Advert 1"));
}

}  // namespace
