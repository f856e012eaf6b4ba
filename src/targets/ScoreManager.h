#pragma once

#include <cstdint>
#include <memory>

#include "platform/scene/Component.h"
#include "platform/ui/GuiSkin.h"

namespace targets {

/// The score overlay: the points and the longest killing shot so far, and for
/// 3 s after a kill its distance and points in the middle of the screen.
class ScoreManager : public platform::Cloneable<ScoreManager> {
 public:
  static constexpr float kShowSeconds = 3.0f;

  // Scene-set fields, in declaration order
  std::shared_ptr<const platform::GuiSkin> skin;  // optional
  std::int32_t Score = 0;
  float BestDistance = 0.0f;

  /// A kill of `score` points from `distance` away: paid by distance, farther shots multiplied.
  void AddScore(std::int32_t score, float distance);

 private:
  void Update() override;
  void OnGUI() override;

  static std::int64_t DistanceMultiplier(float distance);

  float lastestDistance = 0.0f;
  float timeTemp = 0.0f;
  bool showdistance = false;
  std::int32_t scorePlus = 0;
};

}  // namespace targets
