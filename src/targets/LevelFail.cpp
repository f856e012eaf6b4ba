#include "targets/LevelFail.h"

#include "platform/scene/GameObject.h"
#include "targets/FailLevel.h"

namespace targets {

void LevelFail::OnTriggerEnter(platform::Collider& other) {
  if (other.gameObject().CompareTag("Enemy")) FailLevel();
}

}  // namespace targets
