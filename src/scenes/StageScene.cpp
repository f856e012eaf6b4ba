#include "scenes/StageScene.h"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "core/EntryAt.h"
#include "core/GlobalScripts.h"
#include "levels/LevelManger.h"
#include "platform/audio/AudioSource.h"
#include "platform/base/Log.h"
#include "platform/base/Quaternion.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectLayout.h"
#include "play/PauseOnFocusLoss.h"
#include "scenes/CityLayout.h"
#include "scenes/CityPart.h"
#include "scenes/FigureLook.h"
#include "scenes/GameplayInterfacePart.h"
#include "scenes/GunModels.h"
#include "scenes/HiddenWhileFilming.h"
#include "scenes/LevelContent.h"
#include "scenes/LevelLoopPart.h"
#include "scenes/MenuWidgets.h"
#include "scenes/PlayerRigPart.h"
#include "scenes/RifleControlsPart.h"
#include "scenes/ScopeMountPart.h"
#include "scenes/SoundSynth.h"
#include "scenes/StageLayout.h"

namespace scenes {

namespace {

using platform::GameObject;
using platform::Ref;
using platform::Scene;
using platform::Vector3;

constexpr float kRadToDeg = 57.2957795f;
// Two looks of gangster, drawn at random for each spot.
constexpr int kGangsterModels = 2;

// A point of the stage, named after its city place.
GameObject& Spot(Scene& scene, GameObject& stage, const std::string& name, Vector3 position,
                 float yaw) {
  GameObject& spot = scene.CreateObject(name, &stage.transform());
  spot.transform().SetPositionAndRotation(position, platform::Quaternion::Euler(0, yaw, 0));
  return spot;
}

// Where the stage's nests stand on average: the gangsters face it.
Vector3 NestCentre(const StageLayout& layout) {
  Vector3 sum{};
  int found = 0;
  for (const std::string& nest : layout.nests) {
    if (const auto place = CityLayout::Place(nest)) {
      sum = sum + place->position;
      ++found;
    }
  }
  return found ? sum * (1.0f / static_cast<float>(found)) : sum;
}

// A figure's front is its -z: the heading that turns it from `from` towards `to`.
float YawFacing(Vector3 from, Vector3 to) {
  return std::atan2(from.x - to.x, from.z - to.z) * kRadToDeg;
}

// The city's place of that name; a stage naming another is content gone wrong: logged, skipped.
std::optional<CityPlace> PlaceOf(int stage, const std::string& name) {
  std::optional<CityPlace> place = CityLayout::Place(name);
  if (!place) {
    platform::Log::Write("Stage " + std::to_string(stage) + " names no city place " + name);
  }
  return place;
}

void BuildStage(Scene& scene, GameObject& stages, int s, levels::LevelManger& manager) {
  const StageLayout& layout = StageLayout::Stages()[static_cast<std::size_t>(s)];
  GameObject& stage = scene.CreateObject("Stage" + std::to_string(s), &stages.transform());
  stage.SetActive(false);
  manager.ActiveLevels.emplace_back(stage);
  levels::PositionPlayers& spawns = manager.PlayersPosition.emplace_back();
  for (const std::string& nest : layout.nests) {
    const auto place = PlaceOf(s, nest);
    if (!place) continue;
    const Vector3 eye = place->position + Vector3{0, PlayerRigPart::kEyeHeight, 0};
    spawns.Positions.emplace_back(Spot(scene, stage, nest, eye, place->yaw));
  }
  const Vector3 nests = NestCentre(layout);
  levels::AllAnimalsPosition& targets = manager.Animals.emplace_back();
  for (const std::string& target : layout.targets) {
    const auto place = PlaceOf(s, target);
    if (!place) continue;
    const float yaw = YawFacing(place->position, nests);
    targets.AnimalPosition.emplace_back(Spot(scene, stage, target, place->position, yaw));
  }
  manager.LevelsBullet.push_back(layout.bullets);
}

// Live gangsters are copies of these: the holder keeps the models themselves out of play.
void BuildGangsterModels(Scene& scene, levels::LevelManger& manager) {
  GameObject& holder = scene.CreateObject("GangsterModels");
  holder.SetActive(false);
  for (int v = 0; v < kGangsterModels; ++v) {
    const TargetFigurePart figure =
        BuildTargetFigurePart(scene, FigureKind::Enemy, "Gangster" + std::to_string(v), {});
    FigureLook::Of(FigureKind::Enemy, v).Dress(figure);
    figure.figure.root->transform().SetParent(&holder.transform(), false);
    manager.AnimalModel.emplace_back(*figure.figure.root);
  }
}

// One Kill objective per level index, counting the gangsters of the level's stage.
void BuildObjectives(levels::Game_OBjectives_Handler& objectives,
                     const levels::LevelManger& manager) {
  for (int i = 0; i < LevelContent::kLevels; ++i) {
    const int s = i % StageLayout::kStages;
    levels::Objective kill;
    kill.type = levels::ObjectiveTypes::Kill;
    if (const levels::AllAnimalsPosition* stage = core::EntryAt(manager.Animals, s, "Animals")) {
      for (const Ref<GameObject>& spot : stage->AnimalPosition)
        kill.AsociatedObjects.push_back({false, spot});
    }
    objectives.AllObjectives.push_back({"Stage " + std::to_string(s), {std::move(kill)}});
  }
}

std::vector<Ref<GameObject>> OffTheScope(const LevelLoopPart& loop,
                                         const GameplayInterfacePart& interface,
                                         platform::Text& counter) {
  std::vector<Ref<GameObject>> hidden{*loop.pauseBtn, *loop.managerPauseBtn, counter.gameObject()};
  // The statements' board, through any of them.
  if (!interface.statements.empty()) {
    if (platform::Transform* board = interface.statements.front()->transform().parent())
      hidden.emplace_back(board->gameObject());
  }
  return hidden;
}

platform::Text& KillCounter(Scene& scene, const LevelLoopPart& loop) {
  platform::Text& counter =
      MenuWidgets::Label(scene, "KillCounter", *loop.controls, {24, 640, 240, 56}, "");
  counter.fontSize = 34;
  counter.alignment = platform::TextAnchor::MiddleLeft;
  return counter;
}

// No intro here: the play button shows from the start; the interface hides it once tapped.
void ShowPlayUntilTapped(GameObject& play) {
  play.SetActive(true);
}

}  // namespace

void StageScene::Build(Scene& scene) {
  BuildCityPart(scene);
  const PlayerRigPart rig = BuildPlayerRigPart(scene);
  // The per-level slots carry the statements and the (empty) enemy groups of the loop;
  // the stage, not a per-level spawn point, places the player.
  const std::vector<LevelPlace> levels(LevelContent::kLevels);
  const LevelLoopPart loop = BuildLevelLoopPart(scene, levels, GunModels::kCount, rig.rifle.player);
  loop.setup->Player = nullptr;
  const GameplayInterfacePart interface = DressGameplayInterface(scene, loop, {});
  BuildRifleControlsPart(scene, rig, loop);

  GameObject& object = scene.CreateObject("LevelManager");
  object.AddComponent<platform::AudioSource>();
  auto& manager = object.AddComponent<levels::LevelManger>();
  manager.PlayerModel = rig.rifle.player;
  manager.clip = SoundSynth::ButtonClick();
  manager.texttarget = KillCounter(scene, loop);
  // The level's own statement slot shows the stage's statement and hides when play starts.
  if (platform::Text* const* statement = core::EntryAt(
          interface.statements, core::GlobalScripts::CurrLevelIndex, "statements")) {
    manager.textStatment = **statement;
  }
  MountScopePart(scene, rig.rifle, OffTheScope(loop, interface, *manager.texttarget));
  loop.canvas->AddComponent<HiddenWhileFilming>().canvases = {
      *loop.canvas->GetComponent<platform::Canvas>()};
  loop.manager->gameObject().AddComponent<play::PauseOnFocusLoss>();
  GameObject& stages = scene.CreateObject("Stages");
  for (int s = 0; s < StageLayout::kStages; ++s) BuildStage(scene, stages, s, manager);
  BuildGangsterModels(scene, manager);
  BuildObjectives(*loop.objectives, manager);
  ShowPlayUntilTapped(*loop.playButton);
}

}  // namespace scenes
