#pragma once

#include <array>
#include <string>
#include <vector>

namespace scenes {

/// One of the ten stages that the mission screens' levels cycle through: where the
/// player may start, where the gangsters stand (CityLayout place names) and how many
/// bullets the statement allows.
class StageLayout {
 public:
  static constexpr int kStages = 10;

  std::vector<std::string> nests;
  std::vector<std::string> targets;
  int bullets = 0;

  /// Stages 0-2 downtown, 3-5 harbour, 6-7 highway, 8-9 countryside.
  static const std::array<StageLayout, kStages>& Stages();
};

}  // namespace scenes
