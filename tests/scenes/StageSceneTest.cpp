#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/GlobalScripts.h"
#include "game_support/UiClicks.h"
#include "platform/base/LogCapture.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Slider.h"
#include "scenes/BuildList.h"
#include "scenes/CityLayout.h"
#include "scenes/PlayerRigPart.h"
#include "scenes/StageLayout.h"
#include "scenes/StageScene.h"
#include "support/SceneLookup.h"
#include "support/TestEngine.h"
#include "weapon/FirstPersonLook.h"
#include "weapon/Gun.h"

namespace {

using platform::GameObject;
using platform::Vector3;
using scenes::CityLayout;
using scenes::StageLayout;
using testing_support::ObjectNamed;
using testing_support::TextOn;

constexpr float kNear = 0.01f;

// The mission screens' scene, loaded for one level index.
struct StageGame {
  explicit StageGame(int level) : test(scenes::BuildList::Make()) {
    core::GlobalScripts::CurrLevelIndex = level;
    EXPECT_TRUE(test->LoadSceneNow(*scenes::BuildList::Make().IndexOf(scenes::StageScene::kName)));
    test.Frames(2);
  }
  std::vector<GameObject*> Gangsters() { return test->FindObjectsWithTag("Enemy"); }
  // Runs frames until `done` holds or `seconds` of frames have passed.
  bool RunUntil(const std::function<bool()>& done, double seconds) {
    for (int frame = 0; frame < seconds * 60; ++frame) {
      if (done()) return true;
      test.Frames(1);
    }
    return done();
  }

  testing_support::TestEngine test;
};

bool NearAny(Vector3 position, const std::vector<Vector3>& spots) {
  for (const Vector3& spot : spots)
    if (Vector3::Distance(position, spot) < kNear) return true;
  return false;
}

std::vector<Vector3> TargetSpots(int stage) {
  std::vector<Vector3> spots;
  for (const std::string& name : StageLayout::Stages()[stage].targets)
    spots.push_back(CityLayout::Place(name)->position);
  return spots;
}

std::vector<Vector3> EyesAtNests(int stage) {
  std::vector<Vector3> eyes;
  for (const std::string& name : StageLayout::Stages()[stage].nests)
    eyes.push_back(CityLayout::Place(name)->position +
                   Vector3{0, scenes::PlayerRigPart::kEyeHeight, 0});
  return eyes;
}

bool IsErrorLine(const std::string& line) {
  for (const char* word : {"error", "Error", "refused", "missing", "not found", "cannot",
                           "has no entry", "names no city place"})
    if (line.find(word) != std::string::npos) return true;
  return false;
}

TEST(StageLayoutTest, EveryStageNamesCityPlacesOnlyAndStaysInItsDistrict) {
  const char* districts[] = {"downtown", "downtown", "downtown", "harbour", "harbour",
                             "harbour", "highway", "highway", "countryside", "countryside"};
  for (int s = 0; s < StageLayout::kStages; ++s) {
    const StageLayout& stage = StageLayout::Stages()[s];
    EXPECT_FALSE(stage.nests.empty()) << s;
    EXPECT_FALSE(stage.targets.empty()) << s;
    for (const auto* names : {&stage.nests, &stage.targets})
      for (const std::string& name : *names) {
        EXPECT_TRUE(CityLayout::Place(name)) << s << " " << name;
        EXPECT_EQ(name.rfind(std::string(districts[s]) + ".", 0), 0u) << s << " " << name;
      }
    EXPECT_GE(stage.bullets, static_cast<int>(stage.targets.size())) << s;
  }
}

// One level of each district: the stage's gangsters stand, play starts, nothing complains.
class StageSceneDistrictTest : public testing::TestWithParam<int> {};

TEST_P(StageSceneDistrictTest, RunsTenSecondsWithItsStageAndNoErrorLine) {
  platform::LogCapture log;
  StageGame game(GetParam());
  const int stage = GetParam() % StageLayout::kStages;
  testing_support::ClickOn(game.test, "PlayButton");
  game.test.Frames(600);
  std::vector<std::string> errors;
  for (const std::string& line : log.Lines())
    if (IsErrorLine(line)) errors.push_back(line);
  EXPECT_THAT(errors, testing::IsEmpty());
  EXPECT_EQ(game.Gangsters().size(), StageLayout::Stages()[stage].targets.size());
  EXPECT_TRUE(NearAny(ObjectNamed(game.test.engine(), "Player").transform().position(),
                      EyesAtNests(stage)));
  EXPECT_FALSE(ObjectNamed(game.test.engine(), "PlayButton").activeSelf()) << "play started";
  EXPECT_FALSE(ObjectNamed(game.test.engine(), "Statement" + std::to_string(GetParam())).activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Districts, StageSceneDistrictTest, testing::Values(1, 14, 26, 38));

TEST(StageSceneTest, LevelThirteenPlaysStageThree) {
  StageGame game(13);
  for (int s = 0; s < StageLayout::kStages; ++s)
    EXPECT_EQ(ObjectNamed(game.test.engine(), "Stage" + std::to_string(s)).activeSelf(), s == 3)
        << s;
  const std::vector<GameObject*> gangsters = game.Gangsters();
  ASSERT_EQ(gangsters.size(), StageLayout::Stages()[3].targets.size());
  for (const GameObject* gangster : gangsters)
    EXPECT_TRUE(NearAny(gangster->transform().position(), TargetSpots(3))) << gangster->name();
  const std::string& statement = TextOn(game.test.engine(), "Statement13");
  EXPECT_THAT(statement, testing::HasSubstr(
                             " " + std::to_string(StageLayout::Stages()[3].bullets) + " bullets."));
  EXPECT_NE(StageLayout::Stages()[3].bullets, StageLayout::Stages()[13 / 10].bullets)
      << "the statement would not tell the stage from the level's mission";
}

// The interface's zoom slider is the rifle's: the scope comes with it, and the level's texts
// and buttons leave the scope while it shows.
TEST(StageSceneTest, TheZoomSliderShowsTheScopeOverTheLevelsTexts) {
  StageGame game(0);
  testing_support::ClickOn(game.test, "PlayButton");
  game.test.Frames(1);  // the controls come with play and take the rifle on their first frame
  auto& slider = *ObjectNamed(game.test.engine(), "mySlider").GetComponent<platform::Slider>();
  const GameObject& scope = ObjectNamed(game.test.engine(), "Scope");
  const char* offTheScope[] = {"KillCounter", "PauseBtn", "Statements"};
  slider.SetValue(2);
  game.test.Frames(2);
  EXPECT_TRUE(scope.activeInHierarchy());
  for (const char* name : offTheScope)
    EXPECT_FALSE(ObjectNamed(game.test.engine(), name).activeSelf()) << name;
  slider.SetValue(0);
  game.test.Frames(2);
  EXPECT_FALSE(scope.activeInHierarchy());
  for (const char* name : offTheScope)
    EXPECT_TRUE(ObjectNamed(game.test.engine(), name).activeSelf()) << name;
}

// Head shots through the scope, one gangster after another, as a player takes them: aim,
// wait for the rifle to be ready, fire, wait for the scope view to come back.
TEST(StageSceneTest, HeadShotsOnEveryGangsterWinAndTheCounterFollows) {
  StageGame game(13);
  const int targets = static_cast<int>(StageLayout::Stages()[3].targets.size());
  testing_support::ClickOn(game.test, "PlayButton");
  auto* look = game.test->FindObjectOfType<weapon::FirstPersonLook>();
  auto* gun = game.test->FindObjectOfType<weapon::Gun>();
  ASSERT_TRUE(look && gun);
  EXPECT_EQ(TextOn(game.test.engine(), "KillCounter"), "0 / " + std::to_string(targets));
  for (int kill = 1; kill <= targets; ++kill) {
    std::vector<GameObject*> standing = game.Gangsters();
    ASSERT_FALSE(standing.empty()) << kill;
    look->AimAt(standing.front()->transform().Find("Head")->position());
    game.test.Frames(30);
    ASSERT_TRUE(game.RunUntil([&] { return gun->gunState == weapon::Gun::Ready && gun->AmmoIn > 0; }, 10))
        << "rifle never ready for shot " << kill;
    gun->Shoot();
    ASSERT_TRUE(game.RunUntil(
        [&] { return !gun->bullet && gun->NormalCamera && gun->NormalCamera->enabled(); }, 30))
        << "scope view never came back after shot " << kill;
    EXPECT_EQ(game.Gangsters().size(), standing.size() - 1) << "shot " << kill << " missed";
    EXPECT_EQ(TextOn(game.test.engine(), "KillCounter"),
              std::to_string(kill) + " / " + std::to_string(targets));
  }
  EXPECT_TRUE(game.RunUntil(
      [&] { return ObjectNamed(game.test.engine(), "successPanel").activeInHierarchy(); }, 20));
}

}  // namespace
