/*
 * Publishes the probe at its start, then casts one ray per followed physics step; runningDetect
 * stays true once set here.
 */
#include "bulletcam/bulletRayHit1.h"

#include "bulletcam/ProbeRay.h"

namespace bulletcam {

void bulletRayHit1::Start() {
  instance = this;
}

void bulletRayHit1::FixedUpdate() {
  if (ProbeRay::Followed(*this)) RunningDetected();
}

void bulletRayHit1::RunningDetected() {
  if (ProbeRay::Cast(*this, kLength).SlowTimeAtTarget("Running my bulletRayScript:", kSlowMotion))
    runningDetect = true;
}

}  // namespace bulletcam
