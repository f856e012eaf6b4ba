#include "levels/LevelManger.h"

#include <string>

#include "core/EntryAt.h"
#include "core/GlobalScripts.h"
#include "core/SceneRefs.h"
#include "levels/Game_OBjectives_Handler.h"
#include "platform/audio/AudioSource.h"
#include "platform/base/Log.h"
#include "platform/scene/World.h"

namespace levels {

using platform::ComponentOperations;
using platform::GameObject;

const ComponentOperations& LevelManger::Operations() const {
  static const ComponentOperations table{
      {ComponentOperations::Op("playSound", &LevelManger::playSound),
       ComponentOperations::Op("resetPosition", &LevelManger::resetPosition)},
      &Component::Operations()};
  return table;
}

void LevelManger::Start() {
  Inatance = this;
  change = false;
  remainder = core::GlobalScripts::CurrLevelIndex % kStages;
  core::SetActiveAt(ActiveLevels, remainder, "ActiveLevels", true);
  PlacePlayer();
  PlaceTargets();
  if (const std::int32_t* bullets = core::EntryAt(LevelsBullet, remainder, "LevelsBullet")) {
    core::SetText(textStatment,
                  "Hi Sniper Find All Gansters at roof or in Street and Kill them with " +
                      std::to_string(*bullets) + " bullets.");
  }
}

void LevelManger::PlacePlayer() {
  const PositionPlayers* stage = core::EntryAt(PlayersPosition, remainder, "PlayersPosition");
  if (!stage) return;
  const int drawn = world().random().Range(0, static_cast<int>(stage->Positions.size()));
  platform::Log::Write("position is : " + std::to_string(drawn));
  const platform::Ref<GameObject>* spawn = core::EntryAt(stage->Positions, drawn, "Positions");
  if (!PlayerModel || !spawn || !*spawn) return;
  PlayerModel->transform().SetPositionAndRotation((*spawn)->transform().position(),
                                                  (*spawn)->transform().rotation());
}

void LevelManger::PlaceTargets() {
  const AllAnimalsPosition* stage = core::EntryAt(Animals, remainder, "Animals");
  if (!stage) return;
  targetCount_ = static_cast<int>(stage->AnimalPosition.size());
  for (const platform::Ref<GameObject>& point : stage->AnimalPosition) {
    const int drawn = world().random().Range(0, static_cast<int>(AnimalModel.size()));
    const platform::Ref<GameObject>* model = core::EntryAt(AnimalModel, drawn, "AnimalModel");
    if (!point || !model || !*model) continue;
    const platform::Transform& place = point->transform();
    GameObject& copy = world().Instantiate(**model, place.position(), place.rotation());
    // The copy's own creation hooks may have moved it.
    copy.transform().SetPositionAndRotation(place.position(), place.rotation());
  }
}

void LevelManger::Update() {
  Game_OBjectives_Handler* objectives = Game_OBjectives_Handler::instance.Get();
  if (!targetCount_ || !objectives) return;
  core::SetText(texttarget, std::to_string(*targetCount_ - objectives->Enemies) + " / " +
                                std::to_string(*targetCount_));
}

void LevelManger::playSound() {
  auto* source = gameObject().GetComponent<platform::AudioSource>();
  if (source && clip) source->PlayOneShot(clip);
}

void LevelManger::resetPosition() {
}

}  // namespace levels
