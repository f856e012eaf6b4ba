#pragma once

#include <cstdint>
#include <vector>

#include "levels/Level.h"
#include "platform/Component.h"
#include "platform/Image.h"
#include "platform/Ref.h"
#include "platform/Text.h"

namespace levels {

/// The gameplay scene's objectives tracker: counts kills and outside progress
/// against the current level's chain of objectives, fades between them and
/// reports success to the level flow controller.
class Game_OBjectives_Handler : public platform::Cloneable<Game_OBjectives_Handler> {
 public:
  static inline platform::Ref<Game_OBjectives_Handler> instance;

  // Scene-set fields
  std::vector<Level> AllObjectives;  // one record per level index
  platform::Ref<platform::Image> toFade;
  platform::Ref<platform::Text> enemiesCount;

  // State
  std::int32_t currentLevel = 0;
  bool Started = false;
  std::int32_t Progress = 0;
  std::int32_t Enemies = 0;  // kills still needed for the current Kill objective
  bool fading = false;
  bool fadeIn = false;
  bool fadeOut = false;

  const platform::ComponentOperations& Operations() const override;

  /// (Re)starts the chain for the current level.
  void InitObjeiveMech();
  /// Counts one kill against the current objective.
  void EnemyKilled();
  /// Marks the current objective met whatever its type; for scene triggers.
  void Progressed();
  void FadingIn();
  void FadingOut();
  void OutOfViewProcess();

 private:
  void Awake() override;
  void Start() override;
  void Update() override;
};

}  // namespace levels
