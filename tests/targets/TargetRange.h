#pragma once

#include <algorithm>
#include <string>
#include <string_view>

#include "bulletcam/AS_Bullet.h"
#include "game_support/LevelFixture.h"
#include "platform/base/LogCapture.h"
#include "platform/base/Vector3.h"
#include "platform/scene/GameObject.h"
#include "scenes/TargetFigurePart.h"
#include "targets/ScoreManager.h"

namespace testing_support {

/// A level of the level fixture with a score overlay and a bullet template,
/// for figures built from the target figure part and shot with real bullets.
/// Figures stand on the z axis; shots fly from the origin's plane along +z.
class TargetRange {
 public:
  static constexpr float kFigureDepth = 20.0f;

  /// Level 0 needs two kills, level 1 one.
  explicit TargetRange(int levelIndex = 0);

  LevelFixture level;
  platform::LogCapture log;
  platform::GameObject& bulletTemplate;
  targets::ScoreManager& score;

  scenes::TargetFigurePart Figure(scenes::FigureKind kind, std::string name = "Figure",
                                  float x = 0.0f);
  /// A bullet of that damage from (x, height, 0) straight along +z; runs frames until it is gone.
  void Shoot(float height, int damage, float x = 0.0f);
  void ShootHead(int damage, float x = 0.0f) { Shoot(scenes::FigurePart::kHeadHeight, damage, x); }
  void ShootBody(int damage, float x = 0.0f) { Shoot(scenes::FigurePart::kBodyHeight, damage, x); }
  /// How many log lines read exactly so.
  long Lines(std::string_view line) const {
    return std::count(log.Lines().begin(), log.Lines().end(), line);
  }
  float timeScale() { return level.test->time().timeScale(); }
};

}  // namespace testing_support
