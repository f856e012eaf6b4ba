#include <gtest/gtest.h>

#include <string>

#include "game_support/UiClicks.h"
#include "platform/device/StandInAdMediation.h"
#include "scenes/AdsFacadePart.h"
#include "scenes/MenuWidgets.h"
#include "support/TestEngine.h"

namespace {

class StandInAdViewTest : public testing::Test {
 protected:
  void SetUp() override {
    scenes::BuildAdsFacadePart(test->activeScene());
    test.Frames(1);
  }
  // Compares only the start of the label, so "Advert 1" would also match "Advert 10"; keep the
  // advert numbers in a test to one digit.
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
  // Stops 0.1 s short of the limit; the 0.2 s that follow end 0.1 s past it. With the time scale
  // at 0, only real time can close the card.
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

// The card sits over a menu: its taps close the card and never reach the button under it.
TEST_F(StandInAdViewTest, AButtonUnderTheCardIsNotClickedUntilTheCardCloses) {
  int clicks = 0;
  platform::GameObject& canvas = scenes::MenuWidgets::Canvas(test->activeScene(), "Menu");
  platform::GameObject& button =
      scenes::MenuWidgets::Button(test->activeScene(), "Play", canvas, {0, 0, 1280, 720}, "Play",
                                  [&clicks] { ++clicks; })
          .gameObject();
  ads().ShowInterstitial(2);
  test.Frames(1);
  // This click is used up by closing the card, so the button sees just the second one.
  testing_support::ClickOn(test, button);
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(ads().interstitial());
  testing_support::ClickOn(test, button);
  EXPECT_EQ(clicks, 1);

  ads().ShowInterstitial(3);
  test.RealSeconds(ads().settings().interstitialSeconds + 0.1);
  ASSERT_FALSE(ads().interstitial());
  // After closing by time there is no tap left to swallow, so the first click has to count at
  // once.
  testing_support::ClickOn(test, button);
  EXPECT_EQ(clicks, 2);
}

}  // namespace
