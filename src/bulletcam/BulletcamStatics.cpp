/*
 * Clears the shared follow flag and the three instance references, which as statics would
 * otherwise outlive the objects they name.
 */
#include "bulletcam/BulletcamStatics.h"

#include "bulletcam/AS_ActionCamera.h"
#include "bulletcam/bulletDetector.h"
#include "bulletcam/bulletRayHit1.h"
#include "bulletcam/follow.h"

namespace bulletcam {

void ResetStatics() {
  follow::followChk = false;
  bulletDetector::instance = nullptr;
  bulletRayHit1::instance = nullptr;
  AS_ActionCamera::instance = nullptr;
}

}  // namespace bulletcam
