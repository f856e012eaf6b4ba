/*
 * Tests the advertising facade and the components that send placement requests through it to the
 * mediation service. The requests appear in the log, and the tests read them back as an ordered
 * list of calls. The shared fixture builds one facade and runs a frame; a component is then put on
 * an inactive object, given its index and activated, because being enabled is what triggers its
 * requests. The remaining tests cover which facade counts as the instance, which addresses are
 * opened, and how the icon advert repeats over time.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/LogCapture.h"
#include "platform/device/AdMediationSettings.h"
#include "platform/scene/GameObject.h"
#include "promo/BackToMainMenuAd.h"
#include "promo/BrevoltAds.h"
#include "promo/BrevoltIconAd.h"
#include "promo/BrevoltNativeAd.h"
#include "promo/LoadingAd.h"
#include "promo/PanelAds.h"
#include "promo/PrivacyPolicyAd.h"
#include "promo/SelectionSceneAds.h"
#include "promo/ShowSmartBanner.h"
#include "scenes/AdsFacadePart.h"
#include "support/TestEngine.h"

namespace {

using promo::BrevoltAds;
using Calls = std::vector<std::string>;

// The requests that reached the mediation service, without its consent note.
Calls MediationCalls(const platform::LogCapture& log) {
  constexpr std::string_view kPrefix = "AdMediation: ";
  Calls calls;
  // Each line is copied because it is edited: the prefix goes, then everything from the first " ("
  // on, so "AdMediation: banner hidden (note)" becomes "banner hidden".
  for (std::string line : log.Lines()) {
    if (!line.starts_with(kPrefix)) continue;
    line.erase(0, kPrefix.size());
    if (const auto note = line.find(" ("); note != std::string::npos) line.erase(note);
    calls.push_back(line);
  }
  return calls;
}

// One frame is run during set-up, so the facade's start-up requests are over before a test begins
// its own log capture.
class BrevoltAdsTest : public testing::Test {
 protected:
  void SetUp() override {
    test->adMediation().SetSettings({.rateUsUrl = "https://ads.example/rate?id=sniper",
                                     .moreAppsUrl = "market://search?q=pub:Test"});
    facade = &scenes::BuildAdsFacadePart(test->activeScene());
    test.Frames(1);
  }
  // A component on an inactive object, so that its fields are set before it is enabled.
  template <class T>
  T& Placed(std::string name = "Placed") {
    platform::GameObject& object = test->CreateObject(std::move(name));
    object.SetActive(false);
    return object.AddComponent<T>();
  }

  testing_support::TestEngine test;
  // The scene owns the component. After a test removes its object, this pointer must not be used
  // again.
  BrevoltAds* facade = nullptr;
};

// Uses its own engine and not the fixture, whose facade has already had its first frame. The
// capture is made before the engine, so it holds the whole start-up sequence.
TEST(BrevoltAdsStartTest, BeforeItsFirstFrameItInitialisesTheServiceAndHidesTheBanner) {
  platform::LogCapture log;
  testing_support::TestEngine fresh;
  // A banner is put up first, so that the facade has something to hide.
  fresh->adMediation().ShowBanner(4);
  scenes::BuildAdsFacadePart(fresh->activeScene());
  fresh.Frames(1);
  EXPECT_EQ(MediationCalls(log),
            (Calls{"banner for placement 4",
                   "initialised, app consent on, adverts not personalised", "banner hidden"}));
  EXPECT_FALSE(fresh->adMediation().banner());
}

TEST_F(BrevoltAdsTest, RateAndMoreAppsOpenTheServiceAddressesAndLogTheirNames) {
  struct Case {
    void (BrevoltAds::*request)();
    std::string_view line;
    std::string_view url;
  };
  for (const Case& c : {Case{&BrevoltAds::RateUs, "RateUs", "https://ads.example/rate?id=sniper"},
                        Case{&BrevoltAds::MoreApps, "MoreApps", "market://search?q=pub:Test"}}) {
    platform::LogCapture log;
    // Both cases share one engine and its list of opened addresses, so each compares against the
    // length before its own request.
    const std::size_t before = test->urlOpener().opened().size();
    (facade->*c.request)();
    EXPECT_TRUE(log.Contains(c.line));
    // Stops here if nothing was opened, because back() on an empty list is undefined.
    ASSERT_EQ(test->urlOpener().opened().size(), before + 1) << c.line;
    EXPECT_EQ(test->urlOpener().opened().back(), c.url);
  }
}

TEST_F(BrevoltAdsTest, AnEmptyOrForeignAddressIsLoggedAndNotOpened) {
  // The test above opens an https and a market address. An empty one and the javascript, file and
  // ftp schemes must be refused by both requests.
  for (const char* url : {"", "javascript:alert(1)", "file:///etc/passwd", "ftp://ads.example/x"}) {
    test->adMediation().SetSettings({.rateUsUrl = url, .moreAppsUrl = url});
    platform::LogCapture log;
    facade->RateUs();
    facade->MoreApps();
    EXPECT_TRUE(log.Contains("RateUs: the mediation service's address is not opened")) << url;
    EXPECT_TRUE(log.Contains("MoreApps: the mediation service's address is not opened")) << url;
  }
  EXPECT_TRUE(test->urlOpener().opened().empty());
}

TEST_F(BrevoltAdsTest, ALaterFacadeRemovesItselfAndTheFirstClearsItsRegistrationWhenRemoved) {
  platform::LogCapture log;
  BrevoltAds& duplicate = scenes::BuildAdsFacadePart(test->activeScene());
  // The duplicate is destroyed during the next frame, which leaves the plain reference dangling;
  // the Ref can still be asked whether it exists.
  const platform::Ref<BrevoltAds> duplicateRef(duplicate);
  test.Frames(1);
  EXPECT_FALSE(duplicateRef);
  EXPECT_EQ(BrevoltAds::Instance(test.engine()), facade);
  // The duplicate never reached the service: the shown state stays as the first facade left it.
  EXPECT_EQ(MediationCalls(log), Calls{});

  // Removal takes effect at once, so the registration can be checked without running a frame.
  test->RemoveNow(facade->gameObject());
  EXPECT_FALSE(BrevoltAds::registered);
  EXPECT_EQ(BrevoltAds::Instance(test.engine()), nullptr);
}

TEST_F(BrevoltAdsTest, WithoutARegistrationTheFirstActiveFacadeIsTheInstance) {
  // Clearing the registration by hand forces the lookup to search the scene. An inactive facade is
  // not found there, so the second lookup gives null.
  BrevoltAds::registered = nullptr;
  EXPECT_EQ(BrevoltAds::Instance(test.engine()), facade);
  facade->gameObject().SetActive(false);
  EXPECT_EQ(BrevoltAds::Instance(test.engine()), nullptr);
}

// Both lists are in call order, so hiding the old banner after showing the new one would fail. The
// add function also sets the indices, before the object is activated.
struct PlacementCase {
  std::string_view component;
  std::function<platform::Component&(platform::GameObject&)> add;
  Calls onEnable;
  Calls onDisable;
};

TEST_F(BrevoltAdsTest, EachPlacementComponentsRequestsWhenEnabledAndDisabled) {
  const std::vector<PlacementCase> cases{
      {"LoadingAd",
       [](platform::GameObject& o) -> platform::Component& {
         auto& c = o.AddComponent<promo::LoadingAd>();
         c.placementIndex = 3;
         return c;
       },
       {"banner hidden", "banner for placement 3"},
       {"banner hidden"}},
      {"PanelAds",
       [](platform::GameObject& o) -> platform::Component& {
         auto& c = o.AddComponent<promo::PanelAds>();
         c.SmartBannerIndex = 2;
         // The two indices differ, so the expected calls show which one feeds the banner and which
         // the full-screen advert.
         c.PanelAdsIndex = 5;
         return c;
       },
       {"banner hidden", "banner for placement 2", "full-screen advert for placement 5"},
       {"banner hidden", "banner for placement 2"}},
      {"SelectionSceneAds",
       [](platform::GameObject& o) -> platform::Component& {
         auto& c = o.AddComponent<promo::SelectionSceneAds>();
         c.placementIndex = 4;
         return c;
       },
       {"full-screen advert for placement 4", "banner hidden", "banner for placement 4"},
       {}},
      {"BackToMainMenuAd",
       [](platform::GameObject& o) -> platform::Component& {
         auto& c = o.AddComponent<promo::BackToMainMenuAd>();
         c.placementIndex = 6;
         return c;
       },
       {"banner hidden", "banner for placement 6"},
       {}},
      {"PrivacyPolicyAd",
       [](platform::GameObject& o) -> platform::Component& {
         auto& c = o.AddComponent<promo::PrivacyPolicyAd>();
         c.placementIndex = 7;
         return c;
       },
       {"banner hidden"},
       {"banner hidden", "banner for placement 7"}},
      {"ShowSmartBanner",
       [](platform::GameObject& o) -> platform::Component& {
         auto& c = o.AddComponent<promo::ShowSmartBanner>();
         c.placementIndex = 8;
         return c;
       },
       {"banner hidden", "banner for placement 8"},
       {}},
      {"BrevoltNativeAd",
       [](platform::GameObject& o) -> platform::Component& {
         auto& c = o.AddComponent<promo::BrevoltNativeAd>();
         c.placementIndex = 9;
         return c;
       },
       {"native advert for placement 9"},
       {"native advert hidden for placement 9"}},
      {"BrevoltIconAd",
       [](platform::GameObject& o) -> platform::Component& {
         auto& c = o.AddComponent<promo::BrevoltIconAd>();
         c.placementIndex = 1;
         return c;
       },
       {"ad icon for placement 1"},
       {"ad icon hidden for placement 1"}},
  };
  for (const PlacementCase& c : cases) {
    platform::GameObject& object = test->CreateObject(std::string(c.component));
    object.SetActive(false);
    platform::Component& component = c.add(object);
    {
      // Enabling and disabling have a capture each, so the second list does not repeat the calls
      // of the first.
      platform::LogCapture log;
      object.SetActive(true);
      EXPECT_EQ(MediationCalls(log), c.onEnable) << c.component << " enabled";
    }
    {
      platform::LogCapture log;
      component.SetEnabled(false);
      EXPECT_EQ(MediationCalls(log), c.onDisable) << c.component << " disabled";
    }
    test->RemoveNow(object);
    // This static flag outlives the removed object and decides which advert the menu shows. It is
    // cleared so that a later test in the same process starts with a first visit.
    promo::BackToMainMenuAd::isBack = false;
  }
}

TEST_F(BrevoltAdsTest, WithoutAFacadeAPlacementComponentLogsAndDoesNothing) {
  test->RemoveNow(facade->gameObject());
  platform::LogCapture log;
  auto& icon = Placed<promo::BrevoltIconAd>();
  icon.gameObject().SetActive(true);
  // Ten seconds at 60 frames each, longer than the icon's eight-second cycle, so its repeated
  // requests are covered as well as the first.
  test.Frames(10 * 60);
  icon.gameObject().SetActive(false);
  EXPECT_EQ(MediationCalls(log), Calls{});
  EXPECT_TRUE(log.Contains("BrevoltIconAd: no advertising facade in the scene, skipped"));
}

TEST_F(BrevoltAdsTest, BackToMainMenuShowsABannerTheFirstTimeInTheRunAndAFullScreenAdvertLater) {
  std::vector<Calls> visits;
  for (int visit = 0; visit < 3; ++visit) {
    // Each visit uses a new object, so what is remembered between visits must live outside the
    // component instance.
    auto& ad = Placed<promo::BackToMainMenuAd>("Menu" + std::to_string(visit));
    ad.placementIndex = 2;
    platform::LogCapture log;
    ad.gameObject().SetActive(true);
    visits.push_back(MediationCalls(log));
    test->RemoveNow(ad.gameObject());
  }
  EXPECT_EQ(visits, (std::vector<Calls>{{"banner hidden", "banner for placement 2"},
                                        {"full-screen advert for placement 2"},
                                        {"full-screen advert for placement 2"}}));
}

TEST_F(BrevoltAdsTest, PrivacyPolicyAdWithoutAnIndexSaysSo) {
  platform::LogCapture log;
  // The index keeps its default here, and enabling the component logs the reminder to set one.
  Placed<promo::PrivacyPolicyAd>().gameObject().SetActive(true);
  EXPECT_TRUE(log.Contains("Add Scene Index in PrivacyPolicyAd"));
}

// The icon's requests by frame over 40 s, with the component disabled at 20 s.
TEST_F(BrevoltAdsTest, TheIconIsHiddenEveryEightSecondsAndBackHalfASecondLaterUntilDisabled) {
  auto& icon = Placed<promo::BrevoltIconAd>();
  icon.placementIndex = 1;
  platform::LogCapture log;
  icon.gameObject().SetActive(true);
  std::vector<std::pair<int, std::string>> changes;  // frame, call
  // MediationCalls returns the whole log each time, so this marks how many calls are recorded
  // already and only new ones get the current frame.
  std::size_t seen = 0;
  for (int frame = 1; frame <= 40 * 60; ++frame) {
    // Disabled before frame 1200 is run, so the hide is recorded under that frame, which is 20 s.
    if (frame == 20 * 60) icon.SetEnabled(false);
    test.Frames(1);
    const Calls calls = MediationCalls(log);
    for (; seen < calls.size(); ++seen) changes.emplace_back(frame, calls[seen]);
  }
  // The show on enabling, two hide-and-show cycles, then the hide on disabling.
  ASSERT_EQ(changes.size(), 6u);
  // The second hide comes at 16.0 and not 16.5: the eight seconds run from one hide to the next,
  // and the half second before the icon returns is part of them.
  const std::vector<std::pair<double, std::string>> expected{
      {0.0, "ad icon for placement 1"},  {8.0, "ad icon hidden for placement 1"},
      {8.5, "ad icon for placement 1"},  {16.0, "ad icon hidden for placement 1"},
      {16.5, "ad icon for placement 1"}, {20.0, "ad icon hidden for placement 1"}};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    // Timers can only fire on whole frames, so two frames either way are allowed: 8.5 s is frame
    // 510, and 508 to 512 pass. The first show is recorded under frame 1, as the loop starts
    // there.
    EXPECT_LE(std::abs(changes[i].first - expected[i].first * 60), 2)
        << i << ": " << changes[i].first;
    EXPECT_EQ(changes[i].second, expected[i].second) << i;
  }
}

}  // namespace
