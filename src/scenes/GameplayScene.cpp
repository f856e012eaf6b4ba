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
#include "platform/render/Light.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"
#include "scenes/EmbeddedLevels.h"
#include "scenes/EnvironmentPart.h"
#include "scenes/GameplayInterfacePart.h"
#include "scenes/LevelBuilder.h"
#include "scenes/LevelContent.h"
#include "scenes/LevelLoopPart.h"
#include "scenes/MenuWidgets.h"
#include "scenes/PlayerRigPart.h"
#include "scenes/ScopeOverlay.h"
#include "weapon/GunHanddle.h"
#include "weapon/NamedControlsInput.h"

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

void BuildSun(platform::Scene& scene) {
  GameObject& sun = scene.CreateObject("Sun");
  sun.transform().SetRotation(platform::Quaternion::Euler(50, -30, 0));
  sun.AddComponent<platform::Light>().type = platform::LightType::Directional;
}

// What must not run while the game is stopped hangs under the controls that the pause and
// the result panels switch off: the slow-motion recovery and the player's hold on the rifle.
void HangUnderControls(platform::Scene& scene, const PlayerRigPart& rig,
                       const LevelLoopPart& loop) {
  rig.cam.actionCamera->HaveAnotherTimeSytem = true;
  rig.rifle.timeManager->gameObject().transform().SetParent(&loop.controls->transform(), false);
  GameObject& hands = scene.CreateObject("RifleControls", &loop.controls->transform());
  auto& holder = hands.AddComponent<weapon::GunHanddle>();
  holder.FPScamera = rig.rifle.view;
  holder.Guns.emplace_back(rig.rifle.gun);
  holder.mainSlider = rig.rifle.slider;
  hands.AddComponent<weapon::NamedControlsInput>().gunHanddle = holder;
}

// The dialogs' rifle models ride on the rifle, drawn by the rifle camera only.
void HoldGunModels(const PlayerRigPart& rig, const LevelLoopPart& loop) {
  for (const auto* list : {&loop.dialogs->GunsModel, &loop.dialogs->DummyGuns}) {
    for (const platform::Ref<GameObject>& model : *list) {
      if (!model) continue;
      model->transform().SetParent(&rig.rifle.rifle->transform(), false);
      model->SetLayer(PlayerRigPart::kRifleLayer);
    }
  }
}

// The scope picture, the aim mark and the body-part label over the whole screen.
void DressSights(const PlayerRigPart& rig, const LevelLoopPart& loop) {
  GameObject& scope = rig.rifle.scope->gameObject();
  scope.transform().SetParent(&loop.canvas->transform(), false);
  MenuWidgets::Fit(scope, {280, 0, 720, 720});
  rig.rifle.scope->sprite = ScopeOverlay::MakeSprite(512);
  GameObject& mark = rig.rifle.aimMark->gameObject();
  mark.transform().SetParent(&loop.canvas->transform(), false);
  MenuWidgets::Fit(mark, {636, 356, 8, 8});
  GameObject& label = rig.cam.bodyLabel->gameObject();
  label.transform().SetParent(&loop.canvas->transform(), false);
  MenuWidgets::Fit(label, {490, 300, 300, 32});
  rig.cam.bodyLabel->fontSize = 22;
  rig.cam.bodyLabel->alignment = platform::TextAnchor::MiddleCenter;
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
  BuildLevels(scene, Levels(), {&CityLayout::Place, &CityLayout::Route, &CityLayout::Zone});
}

void GameplayScene::BuildLevels(platform::Scene& scene, const std::vector<LevelRecord>& levels,
                                const LevelBuilder::Layout& layout) {
  ChooseLook(scene, Current(levels));
  BuildSun(scene);

  const PlayerRigPart rig = BuildPlayerRigPart(scene);
  std::vector<LevelPlace> places;
  std::vector<std::string> statements;
  for (const LevelRecord& level : levels) {
    places.push_back(LevelBuilder::PlaceOf(level, layout));
    statements.push_back(level.statement);
  }
  const LevelLoopPart loop = BuildLevelLoopPart(scene, places, kGunModels, rig.rifle.player);
  HangUnderControls(scene, rig, loop);
  HoldGunModels(rig, loop);
  DressGameplayInterface(scene, loop, statements);
  DressSights(rig, loop);

  LevelBuilder builder(scene, loop, layout, &TimeLabel(scene, loop), rig.rifle.view);
  for (std::size_t i = 0; i < levels.size(); ++i) {
    loop.objectives->AllObjectives.push_back(builder.Build(levels[i], static_cast<int>(i)));
  }
  BuildEnvironmentPart(scene, rig.rifle.view->gameObject());
}

}  // namespace scenes
