#include "core/TimeManager.h"

#include "platform/base/Mathf.h"
#include "platform/scene/World.h"

namespace core {

void TimeManager::DoSlowotion(float timeValue, float duration) {
  slowDownFactor = timeValue;
  slowDownLength = duration;
  platform::Time& time = world().time();
  time.SetTimeScale(timeValue);
  time.SetFixedDeltaTime(time.timeScale() * kNormalFixedStep);
}

void TimeManager::Update() {
  platform::Time& time = world().time();
  // A stopped game (pause, result panel) stays stopped: lifting 0 would let
  // the rifle's rule restart time behind the panel.
  if (time.timeScale() == 0.0f) return;
  // A length of 0 or less would divide by zero; it means "recover at once".
  const float rise =
      slowDownLength > 0.0f ? time.unscaledDeltaTime() / slowDownLength : kRecoveryCeiling;
  time.SetTimeScale(
      platform::Mathf::Clamp(time.timeScale() + rise, kRecoveryFloor, kRecoveryCeiling));
}

}  // namespace core
