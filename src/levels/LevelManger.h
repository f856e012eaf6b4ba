#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "levels/AllAnimalsPosition.h"
#include "levels/PositionPlayers.h"
#include "platform/audio/AudioClip.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Text.h"

namespace levels {

/// Sets up one of ten stage layouts reused across the missions: the stage,
/// a random spawn point, a random target model at every target point, the
/// statement, and a kill counter on screen.
class LevelManger : public platform::Cloneable<LevelManger> {
 public:
  static constexpr int kStages = 10;

  static inline platform::Ref<LevelManger> Inatance;

  // Scene-set fields; entry s of each per-stage list belongs to stage s
  std::vector<AllAnimalsPosition> Animals;
  std::vector<platform::Ref<platform::GameObject>> ActiveLevels;
  std::vector<PositionPlayers> PlayersPosition;
  platform::Ref<platform::Text> textStatment;
  platform::Ref<platform::Text> textScore;
  platform::Ref<platform::Text> texttarget;
  std::shared_ptr<const platform::AudioClip> clip;
  std::vector<std::int32_t> LevelsBullet;
  platform::Ref<platform::GameObject> camera;
  platform::Ref<platform::GameObject> mainCamera;
  platform::Ref<platform::GameObject> PlayerModel;
  std::vector<platform::Ref<platform::GameObject>> AnimalModel;

  // State
  std::int32_t remainder = 0;  // the stage: CurrLevelIndex modulo 10
  bool change = false;

  const platform::ComponentOperations& Operations() const override;
  /// Plays `clip` once on the object's audio source; for scene events.
  void playSound();
  /// Does nothing; kept for the scene events bound to it.
  void resetPosition();

 private:
  void Start() override;
  void Update() override;
  /// Moves the player rig to a randomly drawn spawn point of the stage.
  void PlacePlayer();
  /// A randomly drawn target model at every target point of the stage.
  void PlaceTargets();

  // The stage's target points, for the kill counter; unset when the stage has no entry.
  std::optional<int> targetCount_;
};

}  // namespace levels
