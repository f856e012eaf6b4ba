#include "bulletcam/BulletcamStatics.h"

#include "bulletcam/follow.h"

namespace bulletcam {

void ResetStatics() {
  follow::followChk = false;
}

}  // namespace bulletcam
