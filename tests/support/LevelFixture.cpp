#include "support/LevelFixture.h"

#include "support/SceneLookup.h"

#include <gtest/gtest.h>

#include <string>

#include "core/GlobalScripts.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace testing_support {

namespace {

using platform::GameObject;
using platform::Scene;

GameObject& Child(Scene& scene, std::string name, GameObject& parent, bool active = true) {
  GameObject& object = scene.CreateObject(std::move(name), &parent.transform());
  object.SetActive(active);
  return object;
}

platform::Text& Label(Scene& scene, std::string name, GameObject& parent, bool active = true) {
  return Child(scene, std::move(name), parent, active).AddComponent<platform::Text>();
}

levels::AssociatedObject Entry(GameObject& object, bool disableOnNext) {
  return {disableOnNext, object};
}

// Level i's intro, statement, enemy group and spawn point; returns the enemies.
std::vector<GameObject*> BuildLevel(Scene& scene, int i, int enemies,
                                    levels::Levels_Controller& setup) {
  GameObject& content = scene.CreateObject("Level" + std::to_string(i));
  setup.IntroLevels.push_back(Child(scene, "Intro" + std::to_string(i), content, false));
  setup.TextStatement.push_back(Child(scene, "Statement" + std::to_string(i), content, false));
  GameObject& group = Child(scene, "Enemies" + std::to_string(i), content, false);
  setup.EnemyinLevels.push_back(group);
  GameObject& spawn = Child(scene, "Spawn" + std::to_string(i), content);
  spawn.transform().SetPosition({10.0f * i, 0.0f, 5.0f});
  spawn.transform().SetEulerAngles({0.0f, 30.0f * i, 0.0f});
  setup.playerposition.push_back(spawn.transform());
  std::vector<GameObject*> made;
  for (int e = 0; e < enemies; ++e) {
    made.push_back(&Child(scene, "Enemy" + std::to_string(i) + static_cast<char>('a' + e), group));
  }
  return made;
}

levels::Objective Kill(const std::vector<GameObject*>& enemies) {
  levels::Objective objective{levels::ObjectiveTypes::Kill, {}};
  for (GameObject* enemy : enemies) objective.AsociatedObjects.push_back(Entry(*enemy, false));
  return objective;
}

levels::Objective Signal(levels::ObjectiveTypes type, GameObject& object, bool disableOnNext) {
  return {type, {Entry(object, disableOnNext)}};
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
  GameObject& camera = scene.CreateObject("Main Camera");
  camera.SetTag("MainCamera");
  camera.AddComponent<platform::Camera>();
  camera.AddComponent<platform::AudioSource>();

  // Interface
  GameObject& canvas = scene.CreateObject("Canvas");
  canvas.AddComponent<platform::Canvas>();
  GameObject& controls = Child(scene, "GameControls", canvas);
  GameObject& mobile = Child(scene, "MobileControls", canvas);
  auto& mobileCanvas = mobile.AddComponent<platform::Canvas>();
  GameObject& pauseBtn = Child(scene, "PauseBtn", canvas);
  GameObject& managerPauseBtn = Child(scene, "ManagerPauseBtn", canvas, false);
  GameObject& playButton = Child(scene, "PlayButton", canvas, false);
  GameObject& successPanel = Child(scene, "successPanel", canvas, false);
  GameObject& failedPanel = Child(scene, "failedPanel", canvas, false);
  GameObject& pausedPanel = Child(scene, "pausedPanel", canvas, false);
  GameObject& ratePanel = Child(scene, "RateUsPanel", canvas, false);
  GameObject& continueBtn = Child(scene, "ContinueBtn", canvas, false);
  GameObject& tutorial = Child(scene, "Tutorial", canvas, false);
  GameObject& cAdd = Child(scene, "CAdd", canvas, false);
  platform::Text& hitText = Label(scene, "hitText", canvas, false);
  platform::Text& scoreText = Label(scene, "ScoreText", canvas, false);
  auto& slider = Child(scene, "mySlider", controls).AddComponent<platform::Slider>();
  slider.SetMaxValue(3);
  slider.SetValue(2);
  GameObject& fade = Child(scene, "toFade", canvas, false);
  auto& fadeImage = fade.AddComponent<platform::Image>();
  fadeImage.color = platform::Color(0, 0, 0, 0);

  // Player rig: its first child holds the two parts switched on at placement.
  GameObject& player = scene.CreateObject("Player");
  GameObject& rig = Child(scene, "Rig", player);
  Child(scene, "RigPartA", rig, false);
  Child(scene, "RigPartB", rig, false);
  GameObject& dummyCam = scene.CreateObject("DummyCam");

  // Levels and their objectives
  GameObject& missionHandler = scene.CreateObject("Missionhandler");
  auto& setup = missionHandler.AddComponent<levels::Levels_Controller>();
  setup.Player = player;
  setup.DummyCam = dummyCam;
  auto& objectives =
      scene.CreateObject("Objectives").AddComponent<levels::Game_OBjectives_Handler>();
  objectives.toFade = fadeImage;

  std::vector<GameObject*> enemies0 = BuildLevel(scene, 0, 2, setup);
  GameObject& signals = scene.CreateObject("Objectives0");
  GameObject& hostage = Child(scene, "Hostage0", signals, false);
  GameObject& exit = Child(scene, "Exit0", signals, false);
  objectives.AllObjectives.push_back(
      {"Level 0",
       {Kill(enemies0), Signal(levels::ObjectiveTypes::Secure, hostage, true),
        Signal(levels::ObjectiveTypes::Rescue, exit, false)}});
  objectives.AllObjectives.push_back({"Level 1", {Kill(BuildLevel(scene, 1, 1, setup))}});
  BuildLevel(scene, 2, 0, setup);
  GameObject& zone = scene.CreateObject("Zone2");
  objectives.AllObjectives.push_back(
      {"Level 2", {Signal(levels::ObjectiveTypes::Secure, zone, true)}});
  std::vector<GameObject*> enemies3 = BuildLevel(scene, 3, 3, setup);
  objectives.AllObjectives.push_back(
      {"Level 3", {Kill({enemies3[0]}), Kill({enemies3[1], enemies3[2]})}});

  // Dialogs and the flow controller
  GameObject& managers = scene.CreateObject("GameManager");
  managers.AddComponent<platform::AudioSource>();
  auto& dialogs = managers.AddComponent<play::Ui_Dialogs>();
  dialogs.successPanel = successPanel;
  dialogs.failedPanel = failedPanel;
  dialogs.pausedPanel = pausedPanel;
  dialogs.RateUsPanel = ratePanel;
  dialogs.GameControls = controls;
  dialogs.PauseBtn = pauseBtn;
  dialogs.hitText = hitText.gameObject();
  dialogs.ScoreText = scoreText.gameObject();
  dialogs.mobileControls = mobileCanvas;
  dialogs.ZoomText = Label(scene, "ZoomText", canvas);
  dialogs.Bodytext = Label(scene, "Bodytext", successPanel);
  dialogs.Headtext = Label(scene, "Headtext", successPanel);
  dialogs.MissionScore = Label(scene, "MissionScore", successPanel);
  dialogs.TotalLevelScore = Label(scene, "TotalLevelScore", successPanel);
  GameObject& guns = scene.CreateObject("Guns");
  for (int g = 0; g < 3; ++g) {
    dialogs.GunsModel.push_back(Child(scene, "Gun" + std::to_string(g), guns));
    dialogs.DummyGuns.push_back(Child(scene, "Dummy" + std::to_string(g), guns));
  }

  auto& manager = managers.AddComponent<play::Ui_Manager>();
  manager.CAdd = cAdd;
  manager.Missionhandler = missionHandler;
  manager.PlayButton = playButton;
  manager.PauseBtn = managerPauseBtn;
  manager.GameControls = controls;
  manager.player = player;
  manager.OnSuccesTxt = Label(scene, "OnSuccesTxt", successPanel);
  manager.failedText = Label(scene, "failedText", failedPanel);
  manager.mySlider = slider;
  manager.Tutorial = tutorial;
  manager.ContinueBtn = continueBtn;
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
