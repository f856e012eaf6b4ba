#include "bulletcam/BulletcamStatics.h"

#include "bulletcam/AS_ActionCamera.h"
#include "bulletcam/bulletDetector.h"
#include "bulletcam/follow.h"

namespace bulletcam {

void ResetStatics() {
  follow::followChk = false;
  AS_ActionCamera::instance = nullptr;
  bulletDetector::instance = nullptr;
}

}  // namespace bulletcam
