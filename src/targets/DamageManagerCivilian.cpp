#include "targets/DamageManagerCivilian.h"

#include "core/SceneRefs.h"
#include "platform/scene/World.h"
#include "play/Ui_Dialogs.h"
#include "play/Ui_Manager.h"

namespace targets {

void DamageManagerCivilian::ApplyDamage(std::int32_t damage, platform::Vector3 /*velosity*/,
                                        float distance, std::int32_t suffix) {
  if (!TakeDamage(damage, distance)) return;
  FailLevel();
  if (hp <= 0) Dead(suffix);
}

// The time scale ends at 1: the reset comes after the dialog's pause.
void DamageManagerCivilian::FailLevel() {
  if (play::Ui_Dialogs* dialogs = play::Ui_Dialogs::instance.Get()) dialogs->Dia_Failed();
  if (play::Ui_Manager* manager = play::Ui_Manager::instance.Get()) {
    core::SetText(manager->failedText, kFailedText);
  }
  world().time().SetTimeScale(1);
}

}  // namespace targets
