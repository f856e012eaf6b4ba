#include "game_support/LevelFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "core/GlobalScripts.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Scene.h"
#include "scenes/LevelLoopPart.h"
#include "scenes/LevelPlace.h"
#include "support/SceneLookup.h"

namespace testing_support {

namespace {

using platform::GameObject;
using platform::Scene;

constexpr int kGunModels = 3;
// Enemies per level: "Enemy<level><letter>".
constexpr std::array<int, LevelFixture::kLevels> kEnemies{2, 1, 0, 3};

std::vector<scenes::LevelPlace> Places() {
  std::vector<scenes::LevelPlace> places;
  for (int i = 0; i < LevelFixture::kLevels; ++i) {
    scenes::LevelPlace place{{10.0f * i, 0.0f, 5.0f}, {0.0f, 30.0f * i, 0.0f}, {}};
    for (int e = 0; e < kEnemies[i]; ++e) {
      place.enemies.push_back("Enemy" + std::to_string(i) + static_cast<char>('a' + e));
    }
    places.push_back(std::move(place));
  }
  return places;
}

GameObject& Inactive(Scene& scene, std::string name, GameObject& parent) {
  GameObject& object = scene.CreateObject(std::move(name), &parent.transform());
  object.SetActive(false);
  return object;
}

levels::Objective Kill(const std::vector<GameObject*>& enemies) {
  levels::Objective objective{levels::ObjectiveTypes::Kill, {}};
  for (GameObject* enemy : enemies) objective.AsociatedObjects.push_back({false, *enemy});
  return objective;
}

levels::Objective Reach(levels::ObjectiveTypes type, GameObject& object, bool disableOnNext) {
  return {type, {{disableOnNext, object}}};
}

}  // namespace

platform::SceneList LevelFixture::Scenes() {
  platform::SceneList list;
  list.Add("Splash", [](Scene&) {});
  list.Add("MainMenu", [](Scene&) {});
  list.Add(std::string(kGameplayName), &LevelFixture::BuildGamePlay);
  return list;
}

void LevelFixture::BuildGamePlay(Scene& scene) {
  const std::vector<scenes::LevelPlace> places = Places();
  const scenes::LevelLoopPart loop = scenes::BuildLevelLoopPart(scene, places, kGunModels);
  const std::vector<std::vector<GameObject*>>& enemies = loop.enemies;

  GameObject& signals = scene.CreateObject("Objectives0");
  GameObject& hostage = Inactive(scene, "Hostage0", signals);
  GameObject& exit = Inactive(scene, "Exit0", signals);
  GameObject& zone = scene.CreateObject("Zone2");
  std::vector<levels::Level>& records = loop.objectives->AllObjectives;
  records.push_back({"Level 0",
                     {Kill(enemies[0]), Reach(levels::ObjectiveTypes::Secure, hostage, true),
                      Reach(levels::ObjectiveTypes::Rescue, exit, false)}});
  records.push_back({"Level 1", {Kill(enemies[1])}});
  records.push_back({"Level 2", {Reach(levels::ObjectiveTypes::Secure, zone, true)}});
  records.push_back({"Level 3", {Kill({enemies[3][0]}), Kill({enemies[3][1], enemies[3][2]})}});
}

LevelFixture::LevelFixture(int levelIndex, std::uint32_t seed) : test(Scenes(), seed) {
  core::GlobalScripts::CurrLevelIndex = levelIndex;
  EXPECT_TRUE(test->LoadSceneNow(kGameplayIndex));
  test.Frames(1);
}

play::Ui_Manager& LevelFixture::manager() const {
  return *play::Ui_Manager::instance;
}
play::Ui_Dialogs& LevelFixture::dialogs() const {
  return *play::Ui_Dialogs::instance;
}
levels::Levels_Controller& LevelFixture::levels() const {
  return *levels::Levels_Controller::instance;
}
levels::Game_OBjectives_Handler& LevelFixture::objectives() const {
  return *levels::Game_OBjectives_Handler::instance;
}

platform::GameObject& LevelFixture::Object(std::string_view name) {
  return ObjectNamed(test.engine(), name);
}

const std::string& LevelFixture::TextOf(std::string_view name) {
  return TextOn(test.engine(), name);
}

void LevelFixture::Reload() {
  test->LoadScene(test->activeScene().name());
  test.Frames(2);
}

}  // namespace testing_support
