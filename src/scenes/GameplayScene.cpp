#include "scenes/GameplayScene.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/GlobalScripts.h"
#include "core/ProgressKeys.h"
#include "platform/base/LayerMask.h"
#include "platform/base/Log.h"
#include "platform/device/SettingsStore.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"
#include "play/PauseOnFocusLoss.h"
#include "scenes/CityPart.h"
#include "scenes/ControlsBehindPanels.h"
#include "scenes/EmbeddedLevels.h"
#include "scenes/EnvironmentPart.h"
#include "scenes/GameplayInterfacePart.h"
#include "scenes/GunModels.h"
#include "scenes/HiddenWhileFilming.h"
#include "scenes/LevelBuilder.h"
#include "scenes/LevelContent.h"
#include "scenes/LevelLoopPart.h"
#include "scenes/MenuWidgets.h"
#include "scenes/PlayerRigPart.h"
#include "scenes/RifleControlsPart.h"
#include "scenes/ScopeMountPart.h"

namespace scenes {

namespace {

using platform::GameObject;

// Downtown overcast, the harbour in rain, the highway dry, the countryside under snow.
constexpr std::array<int, CityLayout::kDistricts.size()> kDistrictLook{3, 0, 2, 1};

std::vector<LevelRecord> Levels() {
  LevelContent::Result content = LevelContent::ParseText(EmbeddedLevels::Text());
  if (content.errors.empty()) return std::move(content.levels);
  for (const std::string& error : content.errors) platform::Log::Write(error);
  platform::Log::Write("the level content has errors: no level is built");
  return {};
}

const LevelRecord* Current(const std::vector<LevelRecord>& levels) {
  const int index = core::GlobalScripts::CurrLevelIndex;
  if (index < 0 || index >= static_cast<int>(levels.size())) return nullptr;
  return &levels[static_cast<std::size_t>(index)];
}

// The environment reads its look from the store when it starts: the current level's district.
void ChooseLook(platform::Scene& scene, const LevelRecord* level) {
  if (!level) return;
  for (std::size_t d = 0; d < CityLayout::kDistricts.size(); ++d) {
    if (CityLayout::kDistricts[d] != level->district) continue;
    scene.world().services().Get<platform::SettingsStore>().SetInt(core::ProgressKeys::Enviroment,
                                                                   kDistrictLook[d]);
  }
}

// The slow-motion recovery rides on the rifle: the two per-frame steps on time run and stop
// together (the intro switches the view and its rifle off; alone, the recovery would hold
// time at its ceiling). Both leave a stopped game stopped. The player's hold on the rifle
// hangs under the controls that the pause and the result panels switch off.
void HangUnderControls(platform::Scene& scene, const PlayerRigPart& rig,
                       const LevelLoopPart& loop) {
  rig.cam.actionCamera->HaveAnotherTimeSytem = true;
  rig.rifle.timeManager->gameObject().transform().SetParent(&rig.rifle.rifle->transform(), false);
  BuildRifleControlsPart(scene, rig, loop);
  // It must run while the level is paused, so it stays off the controls.
  loop.manager->gameObject().AddComponent<play::PauseOnFocusLoss>().manager = loop.manager;
  auto& behind = scene.CreateObject("ControlsBehindPanels").AddComponent<ControlsBehindPanels>();
  behind.controls = *loop.controls;
  for (GameObject* panel : {loop.successPanel, loop.failedPanel, loop.ratePanel}) {
    behind.panels.emplace_back(*panel);
  }
}

void OnRifleLayer(GameObject& object) {
  object.SetLayer(PlayerRigPart::kRifleLayer);
  for (std::size_t c = 0; c < object.transform().childCount(); ++c) {
    OnRifleLayer(object.transform().GetChild(c)->gameObject());
  }
}

// The dialogs' rifle models ride on the rifle, drawn by the rifle camera only; the chosen
// one stands in for the rig's plain barrel.
void HoldGunModels(platform::Scene& scene, const PlayerRigPart& rig, const LevelLoopPart& loop) {
  platform::Transform& rifle = rig.rifle.rifle->transform();
  if (platform::Transform* barrel = rifle.Find("Barrel")) barrel->gameObject().SetActive(false);
  const auto& models = loop.dialogs->GunsModel;
  for (std::size_t g = 0; g < models.size(); ++g) {
    GameObject* model = models[g].Get();
    if (!model) continue;
    GunModels::Build(scene, static_cast<int>(g), *model);
    model->transform().SetParent(&rifle, false);
    // The models point down +x; the rifle down +z.
    model->transform().SetLocalEulerAngles({0, -90, 0});
    model->transform().SetLocalPosition({0, 0, 0.2f});
    OnRifleLayer(*model);
  }
  for (const platform::Ref<GameObject>& dummy : loop.dialogs->DummyGuns) {
    if (dummy) dummy->transform().SetParent(&rifle, false);
  }
}

// The scope over the whole screen with the level's texts and buttons off it and the fire
// and zoom controls on it, the aim mark and the body-part label in the middle.
void DressSights(platform::Scene& scene, const PlayerRigPart& rig, const LevelLoopPart& loop) {
  std::vector<platform::Ref<GameObject>> hidden{*loop.pauseBtn, *loop.managerPauseBtn};
  if (platform::Transform* statements = loop.canvas->transform().Find("Statements")) {
    hidden.emplace_back(statements->gameObject());
  }
  MountScopePart(scene, rig.rifle, std::move(hidden));
  // The labels go with the controls, off behind the panels.
  if (platform::Text* zoom = loop.dialogs->ZoomText.Get()) {
    zoom->transform().SetParent(&loop.controls->transform(), false);
  }
  GameObject& label = rig.cam.bodyLabel->gameObject();
  label.transform().SetParent(&loop.controls->transform(), false);
  MenuWidgets::Fit(label, {490, 300, 300, 32});
  rig.cam.bodyLabel->fontSize = 22;
  rig.cam.bodyLabel->alignment = platform::TextAnchor::MiddleCenter;
  loop.canvas->AddComponent<HiddenWhileFilming>().canvases = {
      *loop.canvas->GetComponent<platform::Canvas>()};
}

platform::Text& TimeLabel(platform::Scene& scene, const LevelLoopPart& loop) {
  platform::Text& label =
      MenuWidgets::Label(scene, "TimeLeft", *loop.controls, {40, 640, 200, 50}, "");
  label.fontSize = 30;
  label.alignment = platform::TextAnchor::MiddleLeft;
  return label;
}

}  // namespace

void GameplayScene::Build(platform::Scene& scene) {
  BuildCityPart(scene);
  BuildLevels(scene, Levels(), {&CityLayout::Place, &CityLayout::Route, &CityLayout::Zone});
}

void GameplayScene::BuildLevels(platform::Scene& scene, const std::vector<LevelRecord>& levels,
                                const LevelBuilder::Layout& layout) {
  ChooseLook(scene, Current(levels));

  const PlayerRigPart rig = BuildPlayerRigPart(scene);
  std::vector<LevelPlace> places;
  std::vector<std::string> statements;
  for (const LevelRecord& level : levels) {
    places.push_back(LevelBuilder::PlaceOf(level, layout));
    statements.push_back(level.statement);
  }
  // The player waits at the current level's nest from the start, not only once play begins.
  const int current = core::GlobalScripts::CurrLevelIndex;
  if (current >= 0 && current < static_cast<int>(places.size())) {
    const LevelPlace& start = places[static_cast<std::size_t>(current)];
    rig.rifle.player->transform().SetPosition(start.spawnPosition);
    rig.rifle.player->transform().SetEulerAngles(start.spawnEulerAngles);
  }
  const LevelLoopPart loop = BuildLevelLoopPart(scene, places, kGunModels, rig.rifle.player);
  HangUnderControls(scene, rig, loop);
  HoldGunModels(scene, rig, loop);
  DressGameplayInterface(scene, loop, statements);
  DressSights(scene, rig, loop);

  LevelBuilder builder(scene, loop, layout, &TimeLabel(scene, loop), rig.rifle.view);
  for (std::size_t i = 0; i < levels.size(); ++i) {
    loop.objectives->AllObjectives.push_back(builder.Build(levels[i], static_cast<int>(i)));
  }
  BuildEnvironmentPart(scene, rig.rifle.view->gameObject());
}

}  // namespace scenes
