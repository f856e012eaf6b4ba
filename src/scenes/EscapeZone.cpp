#include "scenes/EscapeZone.h"

#include <string>

#include "core/SceneRefs.h"
#include "platform/scene/GameObject.h"
#include "targets/Charactor_Run_AI.h"
#include "targets/FailLevel.h"

namespace scenes {

void EscapeZone::OnTriggerEnter(platform::Collider& other) {
  if (!other.gameObject().CompareTag("MainTarget")) return;
  if (play::Ui_Manager* manager = targets::FailLevel()) {
    core::SetText(manager->failedText, std::string(targets::Charactor_Run_AI::kEscapeText));
  }
}

}  // namespace scenes
