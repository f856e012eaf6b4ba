#include "platform/scene/Time.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/base/Log.h"

namespace platform {

namespace {
// Float steps and deltas carry rounding; without slack the step that should
// close a second can miss by a few ulps and slip to the next frame.
constexpr double kStepSlack = 1e-6;
}  // namespace

void Time::SetTimeScale(float scale) {
  if (!std::isfinite(scale) || scale < 0) {
    Log::Write("Time scale " + std::to_string(scale) + " refused: it must be 0 or more");
    return;
  }
  timeScale_ = scale;
}

void Time::SetFixedDeltaTime(float step) {
  if (!std::isfinite(step)) {
    Log::Write("Fixed step refused: it must be a finite number");
    return;
  }
  fixedDeltaTime_ = std::max(step, kMinimumFixedDeltaTime);
}

// A bad delta counts as no time passing: the clamp instead would leap a still
// frame forward by a third of a second, and real time must stay finite.
void Time::BeginFrame(double realDelta, const EngineSide&) {
  if (!std::isfinite(realDelta) || realDelta < 0) {
    if (!badDeltaLogged_) {
      Log::Write("Frame delta " + std::to_string(realDelta) + " refused: counted as 0 s");
      badDeltaLogged_ = true;
    }
    realDelta = 0;
  }
  unscaledDeltaTime_ = static_cast<float>(realDelta);
  deltaTime_ = std::min(static_cast<float>(realDelta), kMaximumDeltaTime) * timeScale_;
  realTime_ += realDelta;
  gameTime_ += deltaTime_;
  fixedAccumulator_ += deltaTime_;
  ++frameCount_;
}

bool Time::TakeFixedStep(const EngineSide&) {
  const double step = fixedDeltaTime_;
  if (fixedAccumulator_ < step * (1.0 - kStepSlack)) return false;
  fixedAccumulator_ = std::max(fixedAccumulator_ - step, 0.0);
  return true;
}

}  // namespace platform
