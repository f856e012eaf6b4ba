/*
 * Compares the entering object's whole name with kTargetName, so the match is exact.
 */
#include "targets/CarHit1.h"

#include "platform/scene/GameObject.h"

namespace targets {

void CarHit1::OnTriggerEnter(platform::Collider& other) {
  if (other.gameObject().name() == kTargetName) HaltTarget();
}

}  // namespace targets
