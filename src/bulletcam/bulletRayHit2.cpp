#include "bulletcam/bulletRayHit2.h"

#include "bulletcam/ProbeRay.h"
#include "bulletcam/follow.h"

namespace bulletcam {

void bulletRayHit2::FixedUpdate() {
  if (follow::followChk && !hitTarget) HittingDetect();
}

void bulletRayHit2::HittingDetect() {
  if (ProbeRay::Cast(*this, kLength).SlowTimeAtTarget("HIt in my bulletRayScript:", kSlowMotion))
    hitTarget = true;
}

}  // namespace bulletcam
