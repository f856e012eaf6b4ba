/*
 * Passes slow motion requests to the time manager and switches the shared follow flag. Start
 * publishes the instance, so RequestSlowMotion fails until it has run.
 */
#include "bulletcam/bulletDetector.h"

#include "bulletcam/AS_ActionPreset.h"
#include "bulletcam/follow.h"

namespace bulletcam {

namespace {
constexpr float kNormalTime = 1.0f;
constexpr float kResetRecovery = 0.1f;
}  // namespace

const platform::ComponentOperations& bulletDetector::Operations() const {
  static const platform::ComponentOperations table{
      {platform::ComponentOperations::Op("TimeReset", &bulletDetector::TimeReset),
       platform::ComponentOperations::Op("chkFunction", &bulletDetector::chkFunction)},
      &Component::Operations()};
  return table;
}

void bulletDetector::Start() {
  instance = this;
  Inetialize();
}

void bulletDetector::Inetialize() {
  if (ActionPresets) ActionPresets->Initialize();
}

bool bulletDetector::RequestSlowMotion(float timeValue, float duration) {
  // The time manager is tested here too, because slowMotionNow skips a missing one silently and
  // the caller needs to know.
  if (!instance || !instance->time) return false;
  instance->slowMotionNow(timeValue, duration);
  return true;
}

void bulletDetector::slowMotionNow(float timeValue, float duration) {
  if (time) time->DoSlowotion(timeValue, duration);
}

void bulletDetector::TimeReset() {
  slowMotionNow(kNormalTime, kResetRecovery);
}

void bulletDetector::chkFunction() {
  // With folowChkSecond at its default of false, this ends the follow.
  follow::followChk = folowChkSecond;
}

}  // namespace bulletcam
