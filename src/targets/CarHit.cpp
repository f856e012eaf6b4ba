/*
 * Sorts entering colliders by tag into the two halts; other tags do nothing.
 */
#include "targets/CarHit.h"

#include "platform/scene/GameObject.h"

namespace targets {

void CarHit::OnTriggerEnter(platform::Collider& other) {
  if (other.gameObject().CompareTag("Car")) {
    HaltCar();
  } else if (other.gameObject().CompareTag("MainTarget")) {
    HaltTarget();
  }
}

}  // namespace targets
