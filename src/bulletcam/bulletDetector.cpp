#include "bulletcam/bulletDetector.h"

#include "bulletcam/AS_ActionPreset.h"
#include "bulletcam/follow.h"

namespace bulletcam {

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

void bulletDetector::slowMotionNow(float timeValue, float duration) {
  if (time) time->DoSlowotion(timeValue, duration);
}

void bulletDetector::TimeReset() {
  slowMotionNow(1.0f, 0.1f);
}

void bulletDetector::chkFunction() {
  follow::followChk = folowChkSecond;
}

}  // namespace bulletcam
