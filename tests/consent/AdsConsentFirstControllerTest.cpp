#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "consent/AdsConsentFirstController.h"
#include "core/ProgressKeys.h"
#include "game_support/UiClicks.h"
#include "platform/base/Bitmap.h"
#include "platform/base/LogCapture.h"
#include "platform/device/PngWriter.h"
#include "platform/scene/SceneList.h"
#include "platform/ui/Image.h"
#include "scenes/AdsFacadePart.h"
#include "scenes/ConsentPart.h"
#include "support/SceneLookup.h"
#include "support/TestEngine.h"

namespace {

using consent::AdsConsentFirstController;
using core::ProgressKeys;
using testing_support::ClickOn;
using testing_support::ObjectNamed;

constexpr std::string_view kGameId = "sniper_test";
constexpr std::string_view kImages[] = {AdsConsentFirstController::kSplashFile,
                                        AdsConsentFirstController::kConsent1File,
                                        AdsConsentFirstController::kConsent2File};

platform::SceneList ConsentScenes(bool withFacade) {
  platform::SceneList scenes;
  scenes.Add("Consent", [withFacade](platform::Scene& scene) {
    scenes::BuildConsentPart(scene);
    if (withFacade) scenes::BuildAdsFacadePart(scene);
  });
  scenes.Add("MainMenu", [](platform::Scene&) {});
  return scenes;
}

// The consent scene with its three images in the game's folder; "Start" runs it.
struct ConsentRun {
  explicit ConsentRun(bool withFacade = true) : test(ConsentScenes(withFacade)) {
    test->settings().SetString(ProgressKeys::GameId, kGameId);
    std::filesystem::create_directories(Folder());
    for (std::string_view file : kImages) WriteImage(file);
  }
  std::filesystem::path Folder() { return test->streamingAssetsFolder() / kGameId; }
  void WriteImage(std::string_view file) {
    const platform::Bitmap bitmap{4, 2, std::vector<std::uint8_t>(4 * 2 * 4, 200)};
    std::string error;
    ASSERT_TRUE(platform::PngWriter::Write(bitmap, Folder() / file, &error)) << error;
  }
  void Start() {
    ASSERT_TRUE(test->LoadSceneNow(0));
    test.Frames(1);
  }
  bool Active(std::string_view name) { return ObjectNamed(test.engine(), name).activeSelf(); }
  // Shown as drawn: with its sprite and no tint left over from the bare panel.
  bool HasImage(std::string_view panel) {
    const auto* image = ObjectNamed(test.engine(), panel).GetComponent<platform::Image>();
    return image->sprite != nullptr && image->color.r == 1 && image->color.g == 1 &&
           image->color.b == 1 && image->color.a == 1;
  }
  std::optional<int> Stored() {
    if (!test->settings().HasKey(ProgressKeys::ConsentAd)) return std::nullopt;
    return test->settings().GetInt(ProgressKeys::ConsentAd);
  }
  std::string_view Scene() { return test->activeScene().name(); }

  testing_support::TestEngine test;
};

class ConsentTest : public testing::Test, public ConsentRun {
 protected:
  explicit ConsentTest(bool withFacade = true) : ConsentRun(withFacade) {}
};

TEST_F(ConsentTest, AFirstRunShowsTheConsentPanelsAndTheAgreementStoresOne) {
  Start();
  EXPECT_FALSE(Active("UserSplash"));
  EXPECT_TRUE(Active("consentad_untickpanel"));
  EXPECT_FALSE(Active("consenttad_tickpanel"));
  for (std::string_view panel : {"UserSplash", "consentad_untickpanel", "consenttad_tickpanel"})
    EXPECT_TRUE(HasImage(panel)) << panel;

  ClickOn(test, "TickBtn");
  EXPECT_TRUE(Active("consenttad_tickpanel"));
  EXPECT_FALSE(Active("consentad_untickpanel"));
  ClickOn(test, "UntickBtn");
  EXPECT_TRUE(Active("consentad_untickpanel"));
  ClickOn(test, "TickBtn");
  EXPECT_EQ(Stored(), std::nullopt);
  ClickOn(test, "ConsentOkBtn");
  EXPECT_EQ(Stored(), 1);
  EXPECT_TRUE(Active("UserSplash"));
  EXPECT_FALSE(Active("consenttad_tickpanel"));
  EXPECT_EQ(test->adMediation().banner(), 0);
  test.RealSeconds(AdsConsentFirstController::kMainMenuDelay + 0.1);
  EXPECT_EQ(Scene(), "MainMenu");
}

TEST_F(ConsentTest, WithConsentStoredTheMenuLoadsAboutSixSecondsAfterTheStart) {
  test->settings().SetInt(ProgressKeys::ConsentAd, 1);
  platform::LogCapture log;
  Start();
  EXPECT_FALSE(Active("consentad_untickpanel"));
  EXPECT_TRUE(Active("UserSplash"));
  EXPECT_TRUE(HasImage("UserSplash"));
  test.RealSeconds(AdsConsentFirstController::kMainMenuDelay - 0.1);
  EXPECT_EQ(Scene(), "Consent");
  EXPECT_FALSE(Active("consentad_untickpanel"));
  EXPECT_FALSE(Active("consenttad_tickpanel"));
  test.RealSeconds(0.2);
  EXPECT_EQ(Scene(), "MainMenu");
  EXPECT_FALSE(log.Contains("Pre Splash Screen Fail"));
}

// A first run with images missing or damaged, or no valid folder: the player can
// still agree and reach the menu.
TEST(ConsentImagesTest, AMissingOrUndecodableImageIsLoggedAndTheFlowGoesOn) {
  struct Case {
    std::string_view name;
    std::function<void(ConsentRun&)> damage;
    std::vector<std::string_view> withoutImage;
  };
  const std::vector<Case> cases{
      {"first consent image missing",
       [](ConsentRun& t) { std::filesystem::remove(t.Folder() / "ConsentS1.jpg"); },
       {"consentad_untickpanel"}},
      {"first consent image undecodable",
       [](ConsentRun& t) { std::ofstream(t.Folder() / "ConsentS1.jpg") << "not a picture"; },
       {"consentad_untickpanel"}},
      {"splash missing",
       [](ConsentRun& t) { std::filesystem::remove(t.Folder() / "UserSplash.jpg"); },
       {"UserSplash"}},
      {"GameId with a way out",
       [](ConsentRun& t) { t.test->settings().SetString(ProgressKeys::GameId, "..sniper"); },
       {"UserSplash", "consentad_untickpanel", "consenttad_tickpanel"}},
      {"GameId with a folder",
       [](ConsentRun& t) { t.test->settings().SetString(ProgressKeys::GameId, "a/b"); },
       {"UserSplash", "consentad_untickpanel", "consenttad_tickpanel"}},
      {"no GameId",
       [](ConsentRun& t) { t.test->settings().SetString(ProgressKeys::GameId, ""); },
       {"UserSplash", "consentad_untickpanel", "consenttad_tickpanel"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name));
    ConsentRun run;
    c.damage(run);
    platform::LogCapture log;
    run.Start();
    EXPECT_EQ(log.Count("filenotfound"), static_cast<int>(c.withoutImage.size()));
    for (std::string_view panel : c.withoutImage) EXPECT_FALSE(run.HasImage(panel)) << panel;
    EXPECT_TRUE(run.Active("consentad_untickpanel"));
    ClickOn(run.test, "TickBtn");
    ClickOn(run.test, "ConsentOkBtn");
    run.test.RealSeconds(AdsConsentFirstController::kMainMenuDelay + 0.1);
    EXPECT_EQ(run.Scene(), "MainMenu");
  }
}

TEST_F(ConsentTest, APathIsBuiltFromTheGameIdStoredWhenTheSceneStarts) {
  test->settings().SetString(ProgressKeys::GameId, "later_id");
  std::filesystem::create_directories(test->streamingAssetsFolder() / "later_id");
  Start();
  const auto* controller = ObjectNamed(test.engine(), "AdsConsentFirstController")
                               .GetComponent<AdsConsentFirstController>();
  EXPECT_EQ(controller->imagePath2,
            (test->streamingAssetsFolder() / "later_id" / "UserSplash.jpg").string());
  EXPECT_EQ(controller->imagePath1,
            (test->streamingAssetsFolder() / "later_id" / "ConsentS2.jpg").string());
}

TEST_F(ConsentTest, WithdrawingStoresZeroAndTheNextRunAsksAgain) {
  test->settings().SetInt(ProgressKeys::ConsentAd, 1);
  Start();
  auto* controller = ObjectNamed(test.engine(), "AdsConsentFirstController")
                         .GetComponent<AdsConsentFirstController>();
  controller->On_withdraw();
  EXPECT_EQ(Stored(), 0);
  EXPECT_FALSE(test->adMediation().consented());
  Start();
  EXPECT_TRUE(Active("consentad_untickpanel"));
  ObjectNamed(test.engine(), "AdsConsentFirstController")
      .GetComponent<AdsConsentFirstController>()
      ->On_consentokMainbutton();
  EXPECT_EQ(Stored(), 1);
}

class ConsentWithoutFacadeTest : public ConsentTest {
 protected:
  ConsentWithoutFacadeTest() : ConsentTest(false) {}
};

TEST_F(ConsentWithoutFacadeTest, AFailedBannerRequestIsLoggedAndTheMenuStillComes) {
  test->settings().SetInt(ProgressKeys::ConsentAd, 1);
  platform::LogCapture log;
  Start();
  EXPECT_TRUE(log.Contains("Pre Splash Screen Fail ShowBigBannerTopLeft"));
  test.RealSeconds(AdsConsentFirstController::kMainMenuDelay + 0.1);
  EXPECT_EQ(Scene(), "MainMenu");
}

}  // namespace
