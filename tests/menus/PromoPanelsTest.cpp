#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "game_support/UiClicks.h"
#include "platform/base/LogCapture.h"
#include "scenes/AdsFacadePart.h"
#include "scenes/PromoPanelsPart.h"
#include "support/SceneLookup.h"
#include "support/TestEngine.h"

namespace {

using testing_support::ClickOn;

constexpr std::string_view kRateUrl = "https://ads.example/rate";
constexpr std::string_view kMoreUrl = "https://ads.example/more";

class PromoPanelsTest : public testing::Test {
 protected:
  void SetUp() override {
    test->adMediation().SetSettings(
        {.rateUsUrl = std::string(kRateUrl), .moreAppsUrl = std::string(kMoreUrl)});
    part = scenes::BuildPromoPanelsPart(test->activeScene());
  }
  const std::vector<std::string>& opened() { return test->urlOpener().opened(); }

  testing_support::TestEngine test;
  scenes::PromoPanelsPart part;
};

TEST_F(PromoPanelsTest, RateAndMoreGamesTapsReachTheFacade) {
  scenes::BuildAdsFacadePart(test->activeScene());
  test.Frames(1);
  platform::LogCapture log;
  ClickOn(test, "RateUSBtn");
  ClickOn(test, "MoreGamesBtn");
  EXPECT_EQ(log.Count("RateUs"), 1);
  EXPECT_EQ(log.Count("MoreApps"), 1);
  EXPECT_EQ(opened(), (std::vector<std::string>{std::string(kRateUrl), std::string(kMoreUrl)}));
}

TEST_F(PromoPanelsTest, WithoutAFacadeATapIsLoggedAndSkipped) {
  test.Frames(1);
  platform::LogCapture log;
  ClickOn(test, "RateUSBtn");
  ClickOn(test, "MoreGamesBtn");
  EXPECT_TRUE(log.Contains("RateUS: no advertising facade in the scene, skipped"));
  EXPECT_TRUE(log.Contains("MoreGames: no advertising facade in the scene, skipped"));
  EXPECT_TRUE(opened().empty());
}

// The facade of the moment takes the tap, not the one there when the buttons started.
TEST_F(PromoPanelsTest, AFacadeThatCameAfterTheButtonsStartedTakesTheTap) {
  promo::BrevoltAds& first = scenes::BuildAdsFacadePart(test->activeScene());
  test.Frames(1);
  test->RemoveNow(first.gameObject());
  ClickOn(test, "RateUSBtn");
  EXPECT_TRUE(opened().empty());
  scenes::BuildAdsFacadePart(test->activeScene());
  test.Frames(1);
  ClickOn(test, "RateUSBtn");
  EXPECT_EQ(opened(), std::vector<std::string>{std::string(kRateUrl)});
}

TEST_F(PromoPanelsTest, OpeningAndClosingThePrivacyTextLeavesOnlyTheOpenButtonVisible) {
  test.Frames(1);
  const auto shown = [this] {
    return std::vector<bool>{part.privacyButton->activeSelf(), part.scrollview->activeSelf(),
                             part.crossbt->activeSelf()};
  };
  ClickOn(test, "PrivacyBtn");
  EXPECT_EQ(shown(), (std::vector<bool>{false, true, true}));
  ClickOn(test, "PrivacyCrossBtn");
  EXPECT_EQ(shown(), (std::vector<bool>{true, false, false}));
}

}  // namespace
