#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/base/LogCapture.h"
#include "platform/device/AppIdentity.h"
#include "platform/device/StandInAdMediation.h"
#include "platform/device/UrlOpener.h"
#include "support/TestEngine.h"

namespace {

using platform::StandInAdMediation;

TEST(StandInAdMediationTest, ConsentFollowsTheStoredAnswerAtEachRequest) {
  testing_support::TestEngine test;
  StandInAdMediation& ads = test->adMediation();
  platform::LogCapture log;
  EXPECT_FALSE(ads.consented()) << "no answer stored is no consent";
  ads.ShowBanner(1);
  test->settings().SetInt("ConsentAd", 1);
  EXPECT_TRUE(ads.consented());
  ads.ShowBanner(2);
  test->settings().SetInt("ConsentAd", 0);  // a withdrawal
  ads.ShowBanner(3);
  EXPECT_EQ(log.Lines(),
            (std::vector<std::string>{"AdMediation: banner for placement 1 (not personalised)",
                                      "AdMediation: banner for placement 2 (personalised)",
                                      "AdMediation: banner for placement 3 (not personalised)"}));
}

TEST(StandInAdMediationTest, TheAppsSwitchCanOnlyNarrowTheAnswer) {
  testing_support::TestEngine test;
  StandInAdMediation& ads = test->adMediation();
  for (const auto& [stored, app, consented] :
       {std::tuple{0, true, false}, std::tuple{1, false, false}, std::tuple{1, true, true}}) {
    test->settings().SetInt("ConsentAd", stored);
    ads.Initialize(app);
    EXPECT_EQ(ads.consented(), consented) << stored << " stored, app switch " << app;
  }
}

TEST(StandInAdMediationTest, ItKeepsWhatAScreenShows) {
  testing_support::TestEngine test;
  StandInAdMediation& ads = test->adMediation();
  EXPECT_FALSE(ads.ShowBanner(-1));
  EXPECT_EQ(ads.banner(), std::nullopt);
  EXPECT_TRUE(ads.ShowBanner(4));
  EXPECT_EQ(ads.banner(), 4);
  ads.HideBanner();
  EXPECT_EQ(ads.banner(), std::nullopt);

  ads.ShowInterstitial(6);
  ads.Advance(ads.settings().interstitialSeconds - 0.01);
  EXPECT_EQ(ads.interstitial(), 6);
  ads.Advance(0.02);
  EXPECT_EQ(ads.interstitial(), std::nullopt);
}

TEST(StandInAdMediationTest, ItsBuiltInAddressesAreTheAppsAndOpenable) {
  platform::AppIdentity app;
  ASSERT_TRUE(app.SetPackageId("com.example.other"));
  const auto settings = platform::AdMediationSettings::ForApp(app);
  EXPECT_TRUE(settings.rateUsUrl.ends_with("id=com.example.other"));
  EXPECT_TRUE(platform::UrlOpener::IsAllowed(settings.rateUsUrl, nullptr));
  EXPECT_TRUE(platform::UrlOpener::IsAllowed(settings.moreAppsUrl, nullptr));
}

}  // namespace
