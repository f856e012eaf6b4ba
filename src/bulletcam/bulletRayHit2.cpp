#include "bulletcam/bulletRayHit2.h"

#include "bulletcam/ProbeRay.h"

namespace bulletcam {

void bulletRayHit2::FixedUpdate() {
  if (!hitTarget && ProbeRay::Followed(*this)) HittingDetect();
}

void bulletRayHit2::HittingDetect() {
  if (ProbeRay::Cast(*this, kLength).SlowTimeAtTarget("HIt in my bulletRayScript:", kSlowMotion))
    hitTarget = true;
}

}  // namespace bulletcam
