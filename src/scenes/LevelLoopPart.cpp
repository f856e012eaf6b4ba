#include "scenes/LevelLoopPart.h"

#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace scenes {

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

void BuildMainCamera(Scene& scene) {
  GameObject& camera = scene.CreateObject("Main Camera");
  camera.SetTag("MainCamera");
  camera.AddComponent<platform::Camera>();
  camera.AddComponent<platform::AudioSource>();
}

void BuildInterface(Scene& scene, LevelLoopPart& part) {
  GameObject& canvas = scene.CreateObject("Canvas");
  canvas.AddComponent<platform::Canvas>();
  part.canvas = &canvas;
  part.controls = &Child(scene, "GameControls", canvas);
  part.mobileControls = &Child(scene, "MobileControls", canvas).AddComponent<platform::Canvas>();
  part.pauseBtn = &Child(scene, "PauseBtn", canvas);
  part.managerPauseBtn = &Child(scene, "ManagerPauseBtn", canvas, false);
  part.playButton = &Child(scene, "PlayButton", canvas, false);
  part.successPanel = &Child(scene, "successPanel", canvas, false);
  part.failedPanel = &Child(scene, "failedPanel", canvas, false);
  part.pausedPanel = &Child(scene, "pausedPanel", canvas, false);
  part.ratePanel = &Child(scene, "RateUsPanel", canvas, false);
  part.continueBtn = &Child(scene, "ContinueBtn", canvas, false);
  part.tutorial = &Child(scene, "Tutorial", canvas, false);
  part.cAdd = &Child(scene, "CAdd", canvas, false);
  part.hitText = &Label(scene, "hitText", canvas, false);
  part.scoreText = &Label(scene, "ScoreText", canvas, false);
  part.slider = &Child(scene, "mySlider", *part.controls).AddComponent<platform::Slider>();
  part.slider->SetMaxValue(3);
  part.slider->SetValue(2);
  part.fade = &Child(scene, "toFade", canvas, false).AddComponent<platform::Image>();
  part.fade->color = platform::Color(0, 0, 0, 0);
}

// The player whose first child holds the two parts switched on at placement.
GameObject& BuildPlayer(Scene& scene) {
  GameObject& player = scene.CreateObject("Player");
  GameObject& rig = Child(scene, "Rig", player);
  Child(scene, "RigPartA", rig, false);
  Child(scene, "RigPartB", rig, false);
  return player;
}

// Level i's intro, statement, enemy group and spawn point; returns the enemies.
std::vector<GameObject*> BuildLevel(Scene& scene, int i, const LevelPlace& place,
                                    levels::Levels_Controller& setup) {
  const std::string number = std::to_string(i);
  GameObject& content = scene.CreateObject("Level" + number);
  setup.IntroLevels.push_back(Child(scene, "Intro" + number, content, false));
  setup.TextStatement.push_back(Child(scene, "Statement" + number, content, false));
  GameObject& group = Child(scene, "Enemies" + number, content, false);
  setup.EnemyinLevels.push_back(group);
  GameObject& spawn = Child(scene, "Spawn" + number, content);
  spawn.transform().SetPosition(place.spawnPosition);
  spawn.transform().SetEulerAngles(place.spawnEulerAngles);
  setup.playerposition.push_back(spawn.transform());
  std::vector<GameObject*> made;
  for (const std::string& enemy : place.enemies) made.push_back(&Child(scene, enemy, group));
  return made;
}

play::Ui_Dialogs& BuildDialogs(Scene& scene, GameObject& managers, const LevelLoopPart& part,
                               int gunModels) {
  auto& dialogs = managers.AddComponent<play::Ui_Dialogs>();
  dialogs.successPanel = part.successPanel;
  dialogs.failedPanel = part.failedPanel;
  dialogs.pausedPanel = part.pausedPanel;
  dialogs.RateUsPanel = part.ratePanel;
  dialogs.GameControls = part.controls;
  dialogs.PauseBtn = part.pauseBtn;
  dialogs.hitText = part.hitText->gameObject();
  dialogs.ScoreText = part.scoreText->gameObject();
  dialogs.mobileControls = part.mobileControls;
  dialogs.ZoomText = Label(scene, "ZoomText", *part.canvas);
  dialogs.Bodytext = Label(scene, "Bodytext", *part.successPanel);
  dialogs.Headtext = Label(scene, "Headtext", *part.successPanel);
  dialogs.MissionScore = Label(scene, "MissionScore", *part.successPanel);
  dialogs.TotalLevelScore = Label(scene, "TotalLevelScore", *part.successPanel);
  GameObject& guns = scene.CreateObject("Guns");
  for (int g = 0; g < gunModels; ++g) {
    dialogs.GunsModel.push_back(Child(scene, "Gun" + std::to_string(g), guns));
    dialogs.DummyGuns.push_back(Child(scene, "Dummy" + std::to_string(g), guns));
  }
  return dialogs;
}

play::Ui_Manager& BuildManager(Scene& scene, GameObject& managers, const LevelLoopPart& part,
                               GameObject& missionHandler) {
  auto& manager = managers.AddComponent<play::Ui_Manager>();
  manager.CAdd = part.cAdd;
  manager.Missionhandler = missionHandler;
  manager.PlayButton = part.playButton;
  manager.PauseBtn = part.managerPauseBtn;
  manager.GameControls = part.controls;
  manager.player = part.player;
  manager.OnSuccesTxt = Label(scene, "OnSuccesTxt", *part.successPanel);
  manager.failedText = Label(scene, "failedText", *part.failedPanel);
  manager.mySlider = part.slider;
  manager.Tutorial = part.tutorial;
  manager.ContinueBtn = part.continueBtn;
  return manager;
}

}  // namespace

LevelLoopPart BuildLevelLoopPart(Scene& scene, std::span<const LevelPlace> levels, int gunModels,
                                 GameObject* player) {
  LevelLoopPart part;
  if (!player) BuildMainCamera(scene);
  BuildInterface(scene, part);
  part.player = player ? player : &BuildPlayer(scene);
  GameObject& dummyCam = scene.CreateObject("DummyCam");

  GameObject& missionHandler = scene.CreateObject("Missionhandler");
  part.setup = &missionHandler.AddComponent<levels::Levels_Controller>();
  part.setup->Player = part.player;
  part.setup->DummyCam = dummyCam;
  part.objectives =
      &scene.CreateObject("Objectives").AddComponent<levels::Game_OBjectives_Handler>();
  part.objectives->toFade = part.fade;
  for (std::size_t i = 0; i < levels.size(); ++i) {
    part.enemies.push_back(BuildLevel(scene, static_cast<int>(i), levels[i], *part.setup));
  }

  GameObject& managers = scene.CreateObject("GameManager");
  managers.AddComponent<platform::AudioSource>();
  part.dialogs = &BuildDialogs(scene, managers, part, gunModels);
  part.manager = &BuildManager(scene, managers, part, missionHandler);
  return part;
}

}  // namespace scenes
