#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "armoury/Guns_Selection.h"
#include "core/GlobalScripts.h"
#include "core/ProgressKeys.h"
#include "game_support/UiClicks.h"
#include "levels/Game_OBjectives_Handler.h"
#include "platform/base/LogCapture.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/Scene.h"
#include "play/Ui_Dialogs.h"
#include "play/Ui_Manager.h"
#include "scenes/GameplayScene.h"
#include "scenes/LevelRecord.h"
#include "support/SceneLookup.h"
#include "support/TestEngine.h"
#include "targets/DamageManagerCivilian.h"
#include "weapon/FirstPersonLook.h"

namespace {

using platform::GameObject;
using platform::Vector3;
using scenes::LevelRecord;

// A flat world where every name has a place: the nest at the origin looking down +z, named
// spots 40 m out and apart sideways, routes running off to +x.
scenes::LevelBuilder::Layout FlatLayout() {
  scenes::LevelBuilder::Layout layout;
  layout.place = [](std::string_view name) -> std::optional<scenes::CityPlace> {
    if (name.find(".nest.") != std::string_view::npos) return scenes::CityPlace{{0, 0, 0}, 0};
    const float side = static_cast<float>(std::hash<std::string_view>{}(name) % 21) - 10.0f;
    return scenes::CityPlace{{side * 3.0f, 0, 40.0f}, 180};
  };
  layout.route = [](std::string_view) -> std::optional<scenes::CityRoute> {
    return scenes::CityRoute{{{0, 0, 40}, {12, 0, 40}}, {12, 1, 40}, {4, 3, 4}};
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

// A level played on the flat layout, on ground the figures stand and run on.
struct FlatGame {
  explicit FlatGame(LevelRecord level) : test(Scenes(std::move(level))) {
    core::GlobalScripts::CurrLevelIndex = 0;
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
    test.Frames(90);  // the intro
    ASSERT_TRUE(Object("PlayButton").activeInHierarchy());
    testing_support::ClickOn(test, "PlayButton");
    test.Frames(10);
  }

  // Aims the look at a part of a figure and pulls the trigger once.
  void ShootAt(std::string_view figure, std::string_view part) {
    const Vector3 aim = Object(figure).transform().Find(std::string(part))->position();
    Object("View").GetComponent<weapon::FirstPersonLook>()->AimAt(aim);
    test.Frames(2);
    test->input().SetButton("Fire1", true);
    test.Frames(2);
    test->input().SetButton("Fire1", false);
    test.Frames(10 * 60);  // the bullet camera, the slow motion and the panel's delay
  }

  GameObject& Object(std::string_view name) { return testing_support::ObjectNamed(test.engine(), name); }
  const std::string& Text(std::string_view name) { return testing_support::TextOn(test.engine(), name); }

  testing_support::TestEngine test;
};

TEST(GameplaySceneTest, AHeadShotOnTheOnlyGangsterPaysAndEndsTheLevelInSuccess) {
  LevelRecord level = Level("Take him out.");
  level.enemies.push_back({"g1", scenes::LevelEnemyKind::Gangster, "downtown.roof.2", {}});
  level.objectives.push_back({scenes::LevelObjectiveKind::Kill, {"g1"}, ""});
  FlatGame game(level);
  EXPECT_EQ(game.Text("Statement0"), "Take him out.");
  game.Play();
  ASSERT_TRUE(game.Object("g1.0").activeInHierarchy()) << "enemies wake when play starts";
  const int cash = game.test->settings().GetInt(core::ProgressKeys::Head);
  game.ShootAt("g1.0", "Head");
  EXPECT_EQ(game.test->settings().GetInt(core::ProgressKeys::Head),
            cash + play::Ui_Dialogs::kHeadShotCash);
  EXPECT_TRUE(game.Object("successPanel").activeSelf());
  EXPECT_FALSE(game.Object("failedPanel").activeSelf());
}

TEST(GameplaySceneTest, ShootingACivilianFailsTheLevel) {
  LevelRecord level = Level("Spare the others.");
  level.enemies.push_back({"g1", scenes::LevelEnemyKind::Gangster, "downtown.roof.2", {}});
  level.civilians.push_back({"c1", "downtown.street.1", {}});
  level.objectives.push_back({scenes::LevelObjectiveKind::Kill, {"g1"}, ""});
  FlatGame game(level);
  game.Play();
  game.ShootAt("c1.0", "Body");
  EXPECT_TRUE(game.Object("failedPanel").activeSelf());
  EXPECT_EQ(game.Text("failedText"), targets::DamageManagerCivilian::kFailedText);
}

TEST(GameplaySceneTest, ARunnerThatGetsThroughItsFailZoneFailsTheLevel) {
  LevelRecord level = Level("Stop him.");
  level.runners.push_back({"r1", "downtown.street.3", "downtown.route.1"});
  level.objectives.push_back({scenes::LevelObjectiveKind::Kill, {"r1"}, ""});
  FlatGame game(level);
  game.Play();
  game.test.Frames(20 * 60);
  EXPECT_TRUE(game.Object("failedPanel").activeSelf());
  EXPECT_EQ(game.Text("failedText"), "Target Got away\u2026");
}

TEST(GameplaySceneTest, TheChosenRiflesModelIsTheOneShown) {
  armoury::Guns_Selection::g_no = 3;
  FlatGame game(Level("Any."));
  for (int g = 0; g < scenes::GameplayScene::kGunModels; ++g) {
    EXPECT_EQ(game.Object("Gun" + std::to_string(g)).activeSelf(), g == 3) << g;
  }
}

}  // namespace
