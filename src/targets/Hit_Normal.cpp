#include "targets/Hit_Normal.h"

namespace targets {

void Hit_Normal::OnHit(const platform::RaycastHit& hit, bulletcam::AS_Bullet& bullet) {
  onHit.Invoke();
  AddAudio(hit.point);
  AS_BulletHiter::OnHit(hit, bullet);
}

}  // namespace targets
