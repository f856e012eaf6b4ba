#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/ProgressKeys.h"
#include "menus/Privacy_PolicyUIText.h"
#include "platform/base/LogCapture.h"
#include "platform/scene/SceneList.h"
#include "platform/ui/Text.h"
#include "promo/PromoSettings.h"
#include "promo/StringCipher.h"
#include "scenes/PromoPanelsPart.h"
#include "support/SceneLookup.h"
#include "support/TestEngine.h"

namespace {

using core::ProgressKeys;
using menus::Privacy_PolicyUIText;

constexpr std::string_view kGameId = "sniper_test";
constexpr std::string_view kSceneText = "Privacy policy";
constexpr std::string_view kPublisherText = "Publisher's privacy text: no data leaves the device.";

// Three scenes with the privacy panel: the consent scene (index 0) and two others.
platform::SceneList PanelScenes() {
  platform::SceneList scenes;
  for (const char* name : {"Consent", "Menu", "Missions"}) {
    scenes.Add(name, [](platform::Scene& scene) { scenes::BuildPromoPanelsPart(scene); });
  }
  return scenes;
}

class PrivacyTextTest : public testing::Test {
 public:
  PrivacyTextTest() : test(PanelScenes()) {
    test->settings().SetString(ProgressKeys::GameId, kGameId);
  }

  void WriteFile(std::string_view bytes) {
    std::string error;
    ASSERT_TRUE(test->persistentFiles().Replace(
        kGameId, Privacy_PolicyUIText::kTextFile,
        std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), &error))
        << error;
  }
  void WriteSealed(std::string_view text) {
    WriteFile(promo::StringCipher::Encrypt(
        text, promo::PromoSettings::CipherPasswords(test->settings())));
  }
  void RemoveFile() {
    std::string error;
    ASSERT_TRUE(test->persistentFiles().Remove(kGameId, Privacy_PolicyUIText::kTextFile, &error))
        << error;
  }
  // Loads the scene and runs its first frame; the panel's text after it.
  std::string Run(int buildIndex) {
    EXPECT_TRUE(test->LoadSceneNow(buildIndex));
    test.Frames(1);
    return testing_support::ObjectNamed(test.engine(), "PrivacyText")
        .GetComponent<platform::Text>()
        ->text;
  }

  testing_support::TestEngine test;
};

TEST_F(PrivacyTextTest, TheTextReachesEveryWidgetAndANullEntryIsSkipped) {
  WriteSealed(kPublisherText);
  ASSERT_TRUE(test->LoadSceneNow(1));
  auto* component = test->FindObjectOfType<Privacy_PolicyUIText>();
  ASSERT_NE(component, nullptr);
  auto& second = test->activeScene().CreateObject("SecondText").AddComponent<platform::Text>();
  component->privacyUI = {component->privacyUI.at(0), nullptr, second};
  platform::LogCapture log;
  test.Frames(1);
  EXPECT_EQ(component->privacyUI[0]->text, kPublisherText);
  EXPECT_EQ(second.text, kPublisherText);
  EXPECT_TRUE(log.Contains("Privacy_PolicyUIText: privacyUI entry 1 is not set, skipped"));
}

// Whatever cannot be read leaves the scene's text, is logged, and is tried again in the
// next scene rather than remembered.
TEST_F(PrivacyTextTest, AnUnreadableFileKeepsTheScenesTextAndIsNotCached) {
  const struct {
    const char* what;
    std::function<void(PrivacyTextTest&)> prepare;
  } cases[] = {
      {"missing", [](PrivacyTextTest&) {}},
      {"not an envelope", [](PrivacyTextTest& t) { t.WriteFile("Privacy policy, plain"); }},
      {"cut short",
       [](PrivacyTextTest& t) {
         t.WriteFile(promo::StringCipher::Encrypt(
                         kPublisherText, promo::PromoSettings::CipherPasswords(t.test->settings()))
                         .substr(0, 90));
       }},
      {"other pass phrase",
       [](PrivacyTextTest& t) {
         t.WriteFile(promo::StringCipher::Encrypt(kPublisherText, "Other9PassPhrase"));
       }},
      {"empty text", [](PrivacyTextTest& t) { t.WriteSealed(""); }},
      {"bad GameId",
       [](PrivacyTextTest& t) {
         t.WriteSealed(kPublisherText);
         t.test->settings().SetString(ProgressKeys::GameId, "../sniper_test");
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Privacy_PolicyUIText::readText.reset();
    test->settings().SetString(ProgressKeys::GameId, kGameId);
    if (test->persistentFiles().Exists(kGameId, Privacy_PolicyUIText::kTextFile)) RemoveFile();
    c.prepare(*this);
    platform::LogCapture log;
    EXPECT_EQ(Run(1), kSceneText);
    EXPECT_TRUE(log.Contains("Privacy_PolicyUIText: the scene's text stays"));
    test->settings().SetString(ProgressKeys::GameId, kGameId);
    WriteSealed(kPublisherText);
    EXPECT_EQ(Run(2), kPublisherText);
  }
}

TEST_F(PrivacyTextTest, TheConsentSceneReadsOnlyUntilThePlayerAgreed) {
  WriteSealed(kPublisherText);
  test->settings().SetInt(ProgressKeys::ConsentAd, 1);
  EXPECT_EQ(Run(0), kSceneText);
  EXPECT_FALSE(Privacy_PolicyUIText::readText);
  EXPECT_EQ(Run(1), kPublisherText);
  Privacy_PolicyUIText::readText.reset();
  test->settings().SetInt(ProgressKeys::ConsentAd, 0);
  EXPECT_EQ(Run(0), kPublisherText);
}

TEST_F(PrivacyTextTest, LaterScenesReuseTheTextWithoutReadingTheFile) {
  WriteSealed(kPublisherText);
  EXPECT_EQ(Run(1), kPublisherText);
  RemoveFile();
  platform::LogCapture log;
  EXPECT_EQ(Run(2), kPublisherText);
  EXPECT_EQ(Run(1), kPublisherText);
  EXPECT_FALSE(log.Contains("Privacy_PolicyUIText"));
}

}  // namespace
