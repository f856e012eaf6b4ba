#include "targets/Hit_Civilian.h"

#include "platform/base/Log.h"

namespace targets {

void Hit_Civilian::OnHit(const platform::RaycastHit& hit, bulletcam::AS_Bullet& bullet) {
  platform::Log::Write("Level Failed call here");
  DamageHit::OnHit(hit, bullet);
}

}  // namespace targets
