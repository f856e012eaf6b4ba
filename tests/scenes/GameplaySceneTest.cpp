#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "armoury/Guns_Selection.h"
#include "core/GlobalScripts.h"
#include "core/ProgressKeys.h"
#include "game_support/UiClicks.h"
#include "platform/base/LogCapture.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/Scene.h"
#include "play/Ui_Dialogs.h"
#include "scenes/BuildList.h"
#include "scenes/EmbeddedLevels.h"
#include "scenes/GameplayScene.h"
#include "scenes/LevelRecord.h"
#include "support/SceneLookup.h"
#include "support/TestEngine.h"
#include "targets/DamageManagerCivilian.h"

namespace {

using platform::GameObject;
using platform::Vector3;
using scenes::LevelRecord;

// A flat world where every name has a place: the nest at the origin looking down +z, named
// spots 40 m out and apart sideways, far spots at the start of the one route, which runs
// off to +x into its fail zone.
scenes::LevelBuilder::Layout FlatLayout() {
  scenes::LevelBuilder::Layout layout;
  layout.place = [](std::string_view name) -> std::optional<scenes::CityPlace> {
    if (name.find(".nest.") != std::string_view::npos) return scenes::CityPlace{{0, 0, 0}, 0};
    if (name.find(".far.") != std::string_view::npos) return scenes::CityPlace{{-10, 0, 40}, 90};
    const float side = static_cast<float>(std::hash<std::string_view>{}(name) % 21) - 10.0f;
    return scenes::CityPlace{{side * 3.0f, 0, 40.0f}, 180};
  };
  layout.route = [](std::string_view) -> std::optional<scenes::CityRoute> {
    return scenes::CityRoute{{{-10, 0, 40}, {12, 0, 40}}, {12, 1, 40}, {4, 3, 4}};
  };
  layout.zone = [](std::string_view) -> std::optional<scenes::CityZone> {
    return scenes::CityZone{{-20, 0, 50}, {5, 0, 5}};
  };
  return layout;
}

LevelRecord Level(std::string statement) {
  LevelRecord level;
  level.index = 0;
  level.district = "downtown";
  level.statement = std::move(statement);
  level.spawn = "downtown.nest.1";
  level.intro.delay = 1.0f;
  return level;
}

// A level of the game's own build list and content, or one record on the flat layout with
// ground the figures stand and run on.
struct Game {
  explicit Game(int level) : test(scenes::BuildList::Make()) { Open(level); }
  explicit Game(LevelRecord level) : test(Scenes(std::move(level))) { Open(0); }

  void Open(int level) {
    core::GlobalScripts::CurrLevelIndex = level;
    EXPECT_TRUE(test->LoadSceneNow(2));
    test.Frames(2);
  }

  static platform::SceneList Scenes(LevelRecord level) {
    platform::SceneList list;
    list.Add("Splash", [](platform::Scene&) {});
    list.Add("MainMenu", [](platform::Scene&) {});
    list.Add("My_Game", [level](platform::Scene& scene) {
      GameObject& ground = scene.CreateObject("Ground");
      ground.transform().SetPosition({0, -0.5f, 0});
      ground.AddComponent<platform::BoxCollider>().SetSize({300, 1, 300});
      scenes::GameplayScene::BuildLevels(scene, {level}, FlatLayout());
    });
    return list;
  }

  void Play() {
    // The intro, however long content makes it.
    for (int wait = 0; wait < 20 && !Object("PlayButton").activeInHierarchy(); ++wait) {
      test.Frames(30);
    }
    ASSERT_TRUE(Object("PlayButton").activeInHierarchy());
    testing_support::ClickOn(test, "PlayButton");
    test.Frames(10);
  }

  // Aims the look at a part of a figure (or at the object itself), as an input script does,
  // and pulls the trigger once.
  void ShootAt(std::string_view figure, std::string_view part) {
    const platform::Transform& target = Object(figure).transform();
    const platform::Transform* aim = part.empty() ? &target : target.Find(std::string(part));
    test->input().SetLookTarget(aim->position());
    test.Frames(2);
    test->input().SetLookTarget(std::nullopt);
    test->input().SetButton("Fire1", true);
    test.Frames(2);
    test->input().SetButton("Fire1", false);
    test.Frames(10 * 60);  // the bullet camera, the slow motion and the panel's delay
  }

  GameObject& Object(std::string_view name) {
    return testing_support::ObjectNamed(test.engine(), name);
  }
  const std::string& Text(std::string_view name) {
    return testing_support::TextOn(test.engine(), name);
  }

  testing_support::TestEngine test;
};

// The game reads the levels built into it: they must be the file's, byte for byte, with
// nothing cut off at a NUL or the end.
TEST(GameplaySceneTest, TheBuiltInLevelsAreTheContentFile) {
  std::ifstream file(SNIPER_SOURCE_DIR "/../content/levels.json", std::ios::binary);
  ASSERT_TRUE(file);
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  EXPECT_EQ(scenes::EmbeddedLevels::Text(), text);
}

// Lines the scene writes when content and city disagree, or when something breaks.
bool IsErrorLine(const std::string& line) {
  for (const char* word : {"error", "Error", "not in the city", "left out", "no slot", "cannot",
                           "off the navigation mesh"})
    if (line.find(word) != std::string::npos) return true;
  return false;
}

class GameplayDistrictTest : public testing::TestWithParam<int> {};

TEST_P(GameplayDistrictTest, TheLevelBuildsOnTheCityAndPlaysTenSecondsWithoutAnErrorLine) {
  platform::LogCapture log;
  Game game(GetParam());
  game.Play();
  game.test.Frames(600);
  std::vector<std::string> errors;
  for (const std::string& line : log.Lines())
    if (IsErrorLine(line)) errors.push_back(line);
  EXPECT_TRUE(errors.empty()) << errors.front();
}

// The first level, and one of each district with its intro sequence, runners, cars, animals.
INSTANTIATE_TEST_SUITE_P(EachDistrict, GameplayDistrictTest, testing::Values(0, 4, 15, 25, 39));

TEST(GameplaySceneTest, LevelOnesGangsterFallsToAHeadShotFromTheNestAndTheLevelIsWon) {
  Game game(0);
  game.Play();
  const int cash = game.test->settings().GetInt(core::ProgressKeys::Head);
  game.ShootAt("g1.0", "Head");
  EXPECT_EQ(game.test->settings().GetInt(core::ProgressKeys::Head),
            cash + play::Ui_Dialogs::kHeadShotCash);
  EXPECT_TRUE(game.Object("successPanel").activeSelf());
  EXPECT_EQ(core::GlobalScripts::CurrLevelIndex, 1) << "on to the next level";
}

TEST(GameplaySceneTest, AHeadShotOnTheOnlyGangsterPaysAndEndsTheLevelInSuccess) {
  LevelRecord level = Level("Take him out.");
  level.enemies.push_back({"g1", scenes::LevelEnemyKind::Gangster, "downtown.roof.2", {}});
  level.objectives.push_back({scenes::LevelObjectiveKind::Kill, {"g1"}, ""});
  Game game(level);
  EXPECT_EQ(game.Text("Statement0"), "Take him out.");
  game.Play();
  ASSERT_TRUE(game.Object("g1.0").activeInHierarchy()) << "enemies wake when play starts";
  EXPECT_FALSE(game.Object("PlayButton").activeSelf());

  // Escape pauses the running level and resumes it from the pause panel.
  for (bool paused : {true, false}) {
    game.test->input().SetKey("escape", true);
    game.test.Frames(1);
    game.test->input().SetKey("escape", false);
    game.test.Frames(2);
    EXPECT_EQ(game.Object("pausedPanel").activeSelf(), paused);
  }

  // The zoom button looks through the scope, with the pause button off it, and back.
  for (bool zoomed : {true, false}) {
    game.test->input().SetButton("Fire2", true);
    game.test.Frames(2);
    game.test->input().SetButton("Fire2", false);
    game.test.Frames(2);
    EXPECT_EQ(game.Object("Scope").activeSelf(), zoomed);
    EXPECT_EQ(game.Object("PauseBtn").activeSelf(), !zoomed);
  }
  const int cash = game.test->settings().GetInt(core::ProgressKeys::Head);
  game.ShootAt("g1.0", "Head");
  EXPECT_EQ(game.test->settings().GetInt(core::ProgressKeys::Head),
            cash + play::Ui_Dialogs::kHeadShotCash);
  EXPECT_TRUE(game.Object("successPanel").activeSelf());
  EXPECT_FALSE(game.Object("failedPanel").activeSelf());
  EXPECT_FALSE(game.Object("GameControls").activeSelf()) << "no rifle behind the panel";
}

// A walker's controller is wider than its body and reaches over its head: the bullet must
// pass it by and meet the head.
TEST(GameplaySceneTest, AWanderersHeadTakesTheShotThroughItsController) {
  LevelRecord level = Level("He keeps moving.");
  level.enemies.push_back(
      {"w1", scenes::LevelEnemyKind::Wanderer, "downtown.roof.2", {"downtown.roof.2"}});
  level.objectives.push_back({scenes::LevelObjectiveKind::Kill, {"w1"}, ""});
  Game game(level);
  game.Play();
  game.ShootAt("w1.0", "Head");
  EXPECT_TRUE(game.Object("successPanel").activeSelf());
}

TEST(GameplaySceneTest, ShootingACivilianFailsTheLevel) {
  LevelRecord level = Level("Spare the others.");
  level.enemies.push_back({"g1", scenes::LevelEnemyKind::Gangster, "downtown.roof.2", {}});
  level.civilians.push_back({"c1", "downtown.street.1", {}});
  level.objectives.push_back({scenes::LevelObjectiveKind::Kill, {"g1"}, ""});
  Game game(level);
  game.Play();
  game.ShootAt("c1.0", "Body");
  EXPECT_TRUE(game.Object("failedPanel").activeSelf());
  EXPECT_EQ(game.Text("failedText"), targets::DamageManagerCivilian::kFailedText);
}

TEST(GameplaySceneTest, ARunnerThatGetsThroughItsFailZoneFailsTheLevel) {
  LevelRecord level = Level("Stop him.");
  level.runners.push_back({"r1", "downtown.far.1", "downtown.route.1"});
  level.objectives.push_back({scenes::LevelObjectiveKind::Kill, {"r1"}, ""});
  Game game(level);
  game.Play();
  game.test.Frames(20 * 60);
  EXPECT_TRUE(game.Object("failedPanel").activeSelf());
  EXPECT_EQ(game.Text("failedText"), "Target Got away\u2026");
}

TEST(GameplaySceneTest, ASecureObjectiveEndsWhenItsBeaconIsShotAfterTheKill) {
  LevelRecord level = Level("Clear the roof, then signal the team.");
  level.enemies.push_back({"g1", scenes::LevelEnemyKind::Gangster, "downtown.roof.2", {}});
  level.objectives.push_back({scenes::LevelObjectiveKind::Kill, {"g1"}, ""});
  level.objectives.push_back({scenes::LevelObjectiveKind::Secure, {}, "downtown.roof.5"});
  Game game(level);
  game.Play();
  EXPECT_FALSE(game.Object("beacon0.0").activeInHierarchy()) << "not before its objective";
  game.ShootAt("g1.0", "Head");
  EXPECT_FALSE(game.Object("successPanel").activeSelf()) << "one objective is left";
  ASSERT_TRUE(game.Object("beacon0.0").activeInHierarchy());
  EXPECT_TRUE(game.Object("hint0.0").activeInHierarchy()) << "the player is told what to do";
  game.ShootAt("beacon0.0", "");
  game.test.Frames(10 * 60);  // the success waits on the hand-over's delays
  EXPECT_TRUE(game.Object("successPanel").activeSelf() || game.Object("RateUsPanel").activeSelf());
}

TEST(GameplaySceneTest, ATimeLimitShowsWhatIsLeftAndEndsTheLevelWhenItRunsOut) {
  LevelRecord level = Level("Quick.");
  level.timeLimit = 20.0f;
  level.enemies.push_back({"g1", scenes::LevelEnemyKind::Gangster, "downtown.roof.2", {}});
  level.objectives.push_back({scenes::LevelObjectiveKind::Kill, {"g1"}, ""});
  Game game(level);
  game.Play();
  game.test.Frames(5 * 60);
  EXPECT_EQ(game.Text("TimeLeft"), "0:15");
  EXPECT_FALSE(game.Object("failedPanel").activeSelf());
  game.test.Frames(16 * 60);
  EXPECT_TRUE(game.Object("failedPanel").activeSelf());
}

TEST(GameplaySceneTest, TheChosenRiflesModelIsTheOneShown) {
  armoury::Guns_Selection::g_no = 3;
  Game game(Level("Any."));
  for (int g = 0; g < scenes::GameplayScene::kGunModels; ++g) {
    EXPECT_EQ(game.Object("Gun" + std::to_string(g)).activeSelf(), g == 3) << g;
  }
}

}  // namespace
