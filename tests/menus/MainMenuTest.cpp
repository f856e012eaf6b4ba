#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include "MenuScenes.h"
#include "core/GlobalScripts.h"
#include "core/ProgressKeys.h"
#include "menus/Sniper_MainMenu.h"
#include "platform/base/LogCapture.h"
#include "platform/device/AppIdentity.h"
#include "platform/device/UrlOpener.h"
#include "platform/scene/Component.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "scenes/MainMenuPart.h"
#include "support/SceneLookup.h"

namespace {

using core::GlobalScripts;
using core::ProgressKeys;
using menus::Sniper_MainMenu;
using testing_support::ClickOn;
using testing_support::ClicksFrom;
using testing_support::MenuScenes;
using testing_support::TestEngine;

// The main menu loaded with what the store holds; one frame has run.
class MainMenuTest : public testing::Test {
 protected:
  void Open(std::optional<int> currentMission = std::nullopt) {
    if (currentMission) test->settings().SetInt(ProgressKeys::CurrentMission, *currentMission);
    ASSERT_TRUE(test->LoadSceneNow(0));
    test.Frames(1);
  }
  platform::GameObject& Object(std::string_view name) {
    return testing_support::ObjectNamed(test.engine(), name);
  }
  bool Active(std::string_view name) { return Object(name).activeSelf(); }
  std::string_view Scene() { return test->activeScene().name(); }
  int StoredLevel() { return test->settings().GetInt(ProgressKeys::CurrentMission); }

  TestEngine test{MenuScenes::MainMenu()};
};

struct StoredLevelCase {
  std::optional<int> stored;
  int index;
};

std::ostream& operator<<(std::ostream& out, const StoredLevelCase& c) {
  return out << (c.stored ? std::to_string(*c.stored) : "nothing") << " stored";
}

class MainMenuStoredLevelTest : public MainMenuTest,
                                public testing::WithParamInterface<StoredLevelCase> {};

TEST_P(MainMenuStoredLevelTest, OpeningTakesTheStoredLevelWhenItIsOne) {
  GlobalScripts::CurrLevelIndex = 12;
  test->time().SetTimeScale(0.25f);
  Open(GetParam().stored);
  EXPECT_EQ(GlobalScripts::CurrLevelIndex, GetParam().index);
  EXPECT_EQ(Sniper_MainMenu::instance.Get(), Object("MainMenu").GetComponent<Sniper_MainMenu>());
  EXPECT_EQ(test->time().timeScale(), 1.0f);
}

// Finishing the last level stores 40, one past it.
INSTANTIATE_TEST_SUITE_P(Levels, MainMenuStoredLevelTest,
                         testing::Values(StoredLevelCase{7, 7}, StoredLevelCase{std::nullopt, 0},
                                         StoredLevelCase{39, 39}, StoredLevelCase{40, 0},
                                         StoredLevelCase{-1, 0}, StoredLevelCase{1000000, 0}));

TEST(MainMenuLabelTest, WholePercentsOnly) {
  const std::vector<std::pair<float, std::string>> cases{
      {0.374f, "<size=35>37%</size>"}, {0.376f, "<size=35>38%</size>"},
      {0.0f, "<size=35>0%</size>"},    {0.999f, "<size=35>100%</size>"},
      {1.0f, "<size=35>100%</size>"},
  };
  for (const auto& [bar, label] : cases)
    EXPECT_EQ(Sniper_MainMenu::LoadingLabel(bar), label) << bar;
}

// What the bar shows at the end of each frame's work, before the load step
// that may replace the scene.
class BarRecorder : public platform::Cloneable<BarRecorder> {
 public:
  struct Sample {
    float time;
    float bar;
    std::string label;
  };
  platform::Slider* slider = nullptr;
  platform::Text* label = nullptr;
  std::vector<Sample>* samples = nullptr;

 private:
  void LateUpdate() override {
    samples->push_back({world().time().time(), slider->value(), label->text});
  }
};

TEST_F(MainMenuTest, TheBarRunsTenSecondsAndTheSceneGoesLiveOnTheFrameItFills) {
  test->settings().SetInt(ProgressKeys::Unlocked, 5);
  Open(0);
  std::vector<BarRecorder::Sample> samples;
  auto& recorder = test->CreateObject("Recorder").AddComponent<BarRecorder>();
  recorder.slider = Object("loadingSlider").GetComponent<platform::Slider>();
  recorder.label = Object("loadingtext").GetComponent<platform::Text>();
  recorder.samples = &samples;
  platform::LogCapture log;

  ClickOn(test, "Playbtn");
  ClickOn(test, "Mission0");
  ClickOn(test, "Level3");
  test->time().SetTimeScale(0.5f);
  ClickOn(test, "Start");
  EXPECT_EQ(test->time().timeScale(), 1.0f);
  EXPECT_TRUE(Active("loading"));
  EXPECT_FALSE(Active("MainMenuPanel"));
  EXPECT_FALSE(Active("LevelSelection"));
  const float confirmedAt = test->time().time();

  int frames = 0;
  while (Scene() == "MainMenu" && frames++ < 1200) test.Frames(1);
  ASSERT_EQ(Scene(), "My_Game");
  EXPECT_EQ(GlobalScripts::CurrLevelIndex, 3);
  EXPECT_EQ(log.Count("Pro :0"), 1);

  // The last frame the menu lived is the first on which the bar was full.
  ASSERT_GE(samples.size(), 2u);
  EXPECT_EQ(samples.back().bar, 1.0f);
  EXPECT_LT(samples[samples.size() - 2].bar, 1.0f);
  EXPECT_EQ(samples.back().label, "<size=35>100%</size>");
  EXPECT_NEAR(samples.back().time - confirmedAt, 10.0f, 2 * TestEngine::kFrame);
  const std::regex wholePercent(R"(<size=35>\d{1,3}%</size>)");
  for (const auto& sample : samples)
    EXPECT_TRUE(std::regex_match(sample.label, wholePercent)) << sample.label;
}

TEST_F(MainMenuTest, ResetKeepsTheMenuAndNewGameLoadsAtOnce) {
  Open(7);
  ClickOn(test, "ResetBtn");
  test.Frames(30);
  EXPECT_EQ(StoredLevel(), 0);
  EXPECT_EQ(GlobalScripts::CurrLevelIndex, 0);
  EXPECT_EQ(Scene(), "MainMenu");
  EXPECT_EQ(ClicksFrom(test, "ButtonClickSound"), 1);

  test->settings().SetInt(ProgressKeys::CurrentMission, 5);
  GlobalScripts::CurrLevelIndex = 5;
  ClickOn(test, "NewGameBtn");
  EXPECT_EQ(Scene(), "BlockingGame");
  EXPECT_EQ(StoredLevel(), 0);
  EXPECT_EQ(GlobalScripts::CurrLevelIndex, 0);
}

TEST_F(MainMenuTest, PrivacyPanelRestoresTheFiveButtonsWhateverTheyShowedBefore) {
  const std::vector<std::string> five{"RateBtn", "Morebtn", "PrivacyBtn", "ExitBtn", "Playbtn"};
  const std::vector<std::vector<std::string>> hiddenBefore{
      {}, {"RateBtn", "ExitBtn"}, {"Playbtn", "Morebtn"}};
  Open();
  for (const auto& hidden : hiddenBefore) {
    for (const auto& name : hidden) Object(name).SetActive(false);
    ClickOn(test, "PrivacyBtn");
    EXPECT_TRUE(Active("PrivacySubPanel"));
    for (const auto& name : five) EXPECT_FALSE(Active(name)) << name;

    ClickOn(test, "CrossBtn");
    EXPECT_FALSE(Active("PrivacySubPanel"));
    for (const auto& name : five)
      EXPECT_TRUE(Active(name)) << name << " after hiding " << hidden.size();
  }
}

TEST_F(MainMenuTest, ContinueAloneShowsTheLoadingPanelAndLoadsNothing) {
  Open(4);
  Sniper_MainMenu::instance->OnClickContinue();
  test.Frames(120);
  EXPECT_TRUE(Active("loading"));
  EXPECT_EQ(Scene(), "MainMenu");
  EXPECT_EQ(StoredLevel(), 4);
  EXPECT_EQ(GlobalScripts::CurrLevelIndex, 4);
}

// The scene's continue button follows the handler with the load behind the progress bar.
TEST_F(MainMenuTest, TheContinueButtonLoadsTheGameAtTheStoredLevelBehindTheBar) {
  Open(4);
  ClickOn(test, "ContinueBtn");
  EXPECT_TRUE(Active("loading"));
  EXPECT_FALSE(Active("MainMenuPanel"));
  test.Frames(5 * 60);
  EXPECT_EQ(Scene(), "MainMenu") << "the bar fills first";
  test.Frames(6 * 60);
  EXPECT_EQ(Scene(), "My_Game");
  EXPECT_EQ(GlobalScripts::CurrLevelIndex, 4);
}

struct PanelCase {
  const char* name;
  std::vector<const char*> clicks;
  std::vector<const char*> shown;
  std::vector<const char*> hidden;
};

void PrintTo(const PanelCase& c, std::ostream* out) {
  *out << c.name;
}

class MainMenuPanelTest : public MainMenuTest, public testing::WithParamInterface<PanelCase> {};

TEST_P(MainMenuPanelTest, ButtonsSwitchThePanelsAndClickOnce) {
  Open();
  for (const char* button : GetParam().clicks) ClickOn(test, button);
  for (const char* panel : GetParam().shown) EXPECT_TRUE(Active(panel)) << panel;
  for (const char* panel : GetParam().hidden) EXPECT_FALSE(Active(panel)) << panel;
  EXPECT_EQ(ClicksFrom(test, "ButtonClickSound"), static_cast<int>(GetParam().clicks.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Panels, MainMenuPanelTest,
    testing::Values(
        PanelCase{"Player", {"PlayerBtn"}, {"PlayPanel"}, {"MainMenuPanel"}},
        PanelCase{"PlayerOkay", {"PlayerBtn", "OkayBtn"}, {"MainMenuPanel"}, {"PlayPanel"}},
        PanelCase{"Levels", {"Playbtn"}, {"LevelSelection"}, {"MainMenuPanel"}},
        PanelCase{"LevelsBack", {"Playbtn", "BackMain"}, {"MainMenuPanel"}, {"LevelSelection"}},
        PanelCase{"Exit", {"ExitBtn"}, {"ExitPanel", "MainMenuPanel"}, {}},
        PanelCase{"ExitNo", {"ExitBtn", "NoBtn"}, {"MainMenuPanel"}, {"ExitPanel"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainMenuTest, StorePagesOpenTheSetAddressesAndYesQuits) {
  Open();
  ClickOn(test, "RateBtn");
  ClickOn(test, "Morebtn");
  EXPECT_EQ(test->urlOpener().opened(),
            (std::vector<std::string>{std::string(MenuScenes::kListingUrl),
                                      std::string(MenuScenes::kPublisherUrl)}));
  EXPECT_FALSE(test->quitRequested());
  ClickOn(test, "ExitBtn");
  ClickOn(test, "YesBtn");
  EXPECT_TRUE(test->quitRequested());
  EXPECT_EQ(ClicksFrom(test, "ButtonClickSound"), 4);
}

TEST(MainMenuSettingsTest, TheListingCarriesThePackageId) {
  platform::AppIdentity app;
  ASSERT_TRUE(app.SetPackageId("com.example.other"));
  const scenes::MainMenuSettings settings = scenes::MainMenuSettings::ForApp(app);
  EXPECT_TRUE(settings.StoreListingUrl.ends_with("id=com.example.other"));
  EXPECT_TRUE(platform::UrlOpener::IsAllowed(settings.StoreListingUrl, nullptr));
  EXPECT_TRUE(platform::UrlOpener::IsAllowed(settings.PublisherPageUrl, nullptr));
}

}  // namespace
