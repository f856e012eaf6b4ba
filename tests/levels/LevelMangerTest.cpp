#include <gtest/gtest.h>

#include <cmath>

#include <string>
#include <vector>

#include "core/GlobalScripts.h"
#include "levels/Game_OBjectives_Handler.h"
#include "levels/LevelManger.h"
#include "platform/base/LogCapture.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneList.h"
#include "platform/ui/Text.h"
#include "support/SceneLookup.h"
#include "support/TestEngine.h"

namespace {

using levels::LevelManger;
using platform::GameObject;
using platform::Scene;
using platform::Vector3;
using testing_support::TestEngine;

constexpr int kStages = 4;
constexpr int kCountedLevel = 13;

Vector3 SpawnPlace(int stage, int k) {
  return {100.0f * stage + k, 0.0f, 0.0f};
}
Vector3 TargetPlace(int stage, int k) {
  return {100.0f * stage, 1.0f, 10.0f + k};
}
float TargetTurn(int k) {
  return 10.0f + 20.0f * k;
}

// Four stages: stage s has two spawn points and s target points, and names
// s + 5 bullets. The tracker counts three kills on level 13.
void BuildStages(Scene& scene) {
  auto& setup = scene.CreateObject("Stages").AddComponent<LevelManger>();
  setup.PlayerModel = scene.CreateObject("Sniper");
  setup.textStatment = scene.CreateObject("Statement").AddComponent<platform::Text>();
  setup.texttarget = scene.CreateObject("Counter").AddComponent<platform::Text>();
  for (const char* model : {"Deer", "Dog"})
    setup.AnimalModel.push_back(scene.CreateTemplate(model));
  for (int stage = 0; stage < kStages; ++stage) {
    GameObject& layout = scene.CreateObject("Stage" + std::to_string(stage));
    layout.SetActive(false);
    setup.ActiveLevels.push_back(layout);
    levels::PositionPlayers& spawns = setup.PlayersPosition.emplace_back();
    for (int k = 0; k < 2; ++k) {
      GameObject& spawn = scene.CreateObject("Spawn" + std::to_string(stage) + std::to_string(k));
      spawn.transform().SetPosition(SpawnPlace(stage, k));
      spawn.transform().SetEulerAngles({0.0f, 45.0f * k, 0.0f});
      spawns.Positions.push_back(spawn);
    }
    levels::AllAnimalsPosition& targets = setup.Animals.emplace_back();
    for (int k = 0; k < stage; ++k) {
      GameObject& point = scene.CreateObject("Point" + std::to_string(stage) + std::to_string(k));
      point.transform().SetPosition(TargetPlace(stage, k));
      point.transform().SetEulerAngles({0.0f, TargetTurn(k), 0.0f});
      targets.AnimalPosition.push_back(point);
    }
    setup.LevelsBullet.push_back(stage + 5);
  }

  auto& objectives =
      scene.CreateObject("Objectives").AddComponent<levels::Game_OBjectives_Handler>();
  objectives.AllObjectives.resize(kCountedLevel + 1);
  levels::Objective kill{levels::ObjectiveTypes::Kill, {}};
  for (int k = 0; k < 3; ++k)
    kill.AsociatedObjects.push_back({false, scene.CreateObject("Target")});
  objectives.AllObjectives[kCountedLevel].All.push_back(kill);
}

struct StageScene {
  explicit StageScene(int levelIndex) : test(Scenes()) {
    core::GlobalScripts::CurrLevelIndex = levelIndex;
    EXPECT_TRUE(test->LoadSceneNow(0));
    test.Frames(1);
  }

  static platform::SceneList Scenes() {
    platform::SceneList list;
    list.Add("Stages", &BuildStages);
    return list;
  }

  GameObject& Object(std::string_view name) {
    return testing_support::ObjectNamed(test.engine(), name);
  }
  const std::string& TextOf(std::string_view name) {
    return testing_support::TextOn(test.engine(), name);
  }

  TestEngine test;
};

// Copies of the target models standing at that place, turned that far about Y.
int ModelsAt(StageScene& stages, Vector3 place, float turn) {
  int found = 0;
  for (GameObject* object : stages.test->activeScene().Objects()) {
    const bool model = object->name() == "Deer" || object->name() == "Dog";
    const platform::Transform& pose = object->transform();
    const bool placed = pose.position() == place && std::abs(pose.eulerAngles().y - turn) < 0.01f;
    if (model && !object->isTemplate() && placed) ++found;
  }
  return found;
}

TEST(LevelMangerTest, Index13SetsUpStage3) {
  platform::LogCapture log;
  StageScene stages(kCountedLevel);
  EXPECT_EQ(LevelManger::Inatance.Get(), stages.Object("Stages").GetComponent<LevelManger>());
  EXPECT_EQ(LevelManger::Inatance->remainder, 3);
  for (int stage = 0; stage < kStages; ++stage) {
    EXPECT_EQ(stages.Object("Stage" + std::to_string(stage)).activeSelf(), stage == 3) << stage;
  }

  int drawn = -1;
  for (const std::string& line : log.Lines()) {
    if (line.rfind("position is : ", 0) == 0) drawn = std::stoi(line.substr(14));
  }
  ASSERT_TRUE(drawn == 0 || drawn == 1) << "the spawn draw is logged";
  EXPECT_EQ(stages.Object("Sniper").transform().position(), SpawnPlace(3, drawn));
  EXPECT_NEAR(stages.Object("Sniper").transform().eulerAngles().y, 45.0f * drawn, 0.01f);
  for (int k = 0; k < 3; ++k) EXPECT_EQ(ModelsAt(stages, TargetPlace(3, k), TargetTurn(k)), 1) << k;

  EXPECT_EQ(stages.TextOf("Statement"),
            "Hi Sniper Find All Gansters at roof or in Street and Kill them with 8 bullets.");
  EXPECT_EQ(stages.TextOf("Counter"), "0 / 3");
  levels::Game_OBjectives_Handler::instance->EnemyKilled();
  levels::Game_OBjectives_Handler::instance->EnemyKilled();
  stages.test.Frames(1);
  EXPECT_EQ(stages.TextOf("Counter"), "2 / 3");
}

TEST(LevelMangerTest, AStageWithoutEntriesSkipsEachStepWithOneLine) {
  platform::LogCapture log;
  StageScene stages(15);
  for (const char* list : {"ActiveLevels", "PlayersPosition", "Animals", "LevelsBullet"}) {
    EXPECT_EQ(log.Count(std::string(list) + " has no entry 5"), 1) << list;
  }
  log.Clear();
  stages.test.Frames(3);
  EXPECT_TRUE(log.Lines().empty()) << "the counter has nothing to count and says so only once";
  EXPECT_EQ(stages.TextOf("Counter"), "");
}

}  // namespace
