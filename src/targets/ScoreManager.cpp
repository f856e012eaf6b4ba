#include "targets/ScoreManager.h"

#include <cmath>
#include <limits>
#include <string>

#include "core/AddToStored.h"
#include "platform/base/Color.h"
#include "platform/base/Rect.h"
#include "platform/scene/World.h"
#include "platform/ui/Overlay.h"

namespace targets {

namespace {

/// A distance as whole units, as the overlay shows it; held in range.
std::string WholeUnits(float distance) {
  const double whole = std::trunc(static_cast<double>(distance));
  if (!(std::abs(whole) < 1e15)) return "0";
  return std::to_string(static_cast<std::int64_t>(whole));
}

}  // namespace

std::int64_t ScoreManager::DistanceMultiplier(float distance) {
  if (distance > 1500) return 10;
  if (distance > 1000) return 5;
  if (distance > 500) return 2;
  return 1;
}

void ScoreManager::AddScore(std::int32_t score, float distance) {
  const double steps = std::trunc(static_cast<double>(distance) * 0.1);
  const double points = static_cast<double>(score) * (steps + 1.0) *
                        static_cast<double>(DistanceMultiplier(distance));
  constexpr double kLimit = std::numeric_limits<std::int32_t>::max();
  scorePlus = std::isnan(points)
                  ? 0
                  : static_cast<std::int32_t>(std::fmax(-kLimit, std::fmin(points, kLimit)));
  Score = core::SaturatingAdd(Score, scorePlus);
  lastestDistance = distance;
  if (distance > BestDistance) BestDistance = distance;
  showdistance = true;
  timeTemp = world().time().time();
}

void ScoreManager::Update() {
  if (showdistance && world().time().time() >= timeTemp + kShowSeconds) showdistance = false;
}

void ScoreManager::OnGUI() {
  platform::Overlay& overlay = Service<platform::Overlay>();
  platform::GuiStyle style = skin ? skin->label : platform::GuiStyle{};
  style.fontSize = 35;
  style.textColor = platform::Color::Black();
  style.alignment = platform::TextAnchor::MiddleLeft;
  overlay.Label({20, 20, 300, 40}, "SCORE " + std::to_string(Score), style);
  style.fontSize = 20;
  overlay.Label({20, 60, 300, 40}, "BEST " + WholeUnits(BestDistance) + " M.", style);
  if (!showdistance) return;
  style.fontSize = 35;
  style.alignment = platform::TextAnchor::MiddleCenter;
  // Whole pixels, as the screen's size is.
  const platform::Rect middle{static_cast<float>(overlay.screenWidth() / 2 - 150),
                              static_cast<float>(overlay.screenHeight() / 2 - 50), 300, 100};
  overlay.Label(middle, WholeUnits(lastestDistance) + " M.\n+" + std::to_string(scorePlus), style);
}

}  // namespace targets
