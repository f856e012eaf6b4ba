#pragma once

#include <cstdint>
#include <vector>

#include "levels/Level.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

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

  /// Progressed, for scene events that call it by name.
  const platform::ComponentOperations& Operations() const override;

  // The chain of objectives
  /// (Re)starts the chain for the current level.
  void InitObjeiveMech();
  /// Counts one kill against the current objective.
  void EnemyKilled();
  /// Marks the current objective met whatever its type; for scene triggers.
  void Progressed();

  // The fade between objectives, run by the tracker itself
  /// One frame of the fade in: alpha up by the scaled frame time until it reaches 1.
  void FadingIn();
  /// One frame of the fade out: alpha down until it reaches 0, then the image hides.
  void FadingOut();
  /// While the screen is covered: the old objective's objects out, the new one's in.
  void OutOfViewProcess();

 private:
  void Awake() override;
  void Start() override;
  void Update() override;

  // A level index without a record, or an objective index past the record's
  // end, skips the step with one log line.
  const Level* CurrentLevel() const;
  const Objective* ObjectiveAt(std::int32_t index) const;
  std::int32_t ObjectiveCount() const;

  void StartFade();
  /// Deactivates the objects of that objective marked DisableOnNext.
  void DisableLeftBehind(std::int32_t index);
  void SetFadeActive(bool active);
};

}  // namespace levels
