#pragma once

#include <string>
#include <vector>

#include "scenes/LevelRecord.h"

namespace scenes {

/// The rules of level content that its shape alone does not say: each index 0 to 39 once
/// and in order, each level in its mission's district, every name the city's and in that
/// district, kill objectives that count each enemy and runner once and no civilian, and
/// counts, delays and time limits within bounds.
class LevelContentCheck {
 public:
  static constexpr float kMaxCameraDelay = 10;
  static constexpr float kMaxIntroDelay = 30;
  static constexpr float kMinTimeLimit = 10;
  static constexpr float kMaxTimeLimit = 600;
  static constexpr int kMaxFigures = 32;  // enemies, civilians and runners of a level
  static constexpr std::size_t kMaxStatementBytes = 400;
  static constexpr std::size_t kMaxIdBytes = 32;

  /// One line per fault, each naming the level and the field.
  static std::vector<std::string> Run(const std::vector<LevelRecord>& levels);
};

}  // namespace scenes
