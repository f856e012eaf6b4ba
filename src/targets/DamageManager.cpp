/*
 * Turns damage to an enemy into kill reports and, on death, slow motion. ApplyDamage lowers the
 * health, reports the hit, then calls Dead if none is left.
 */
#include "targets/DamageManager.h"

#include "levels/Game_OBjectives_Handler.h"
#include "platform/scene/World.h"
#include "play/Ui_Manager.h"
#include "targets/EnemyKilledForEveryPerson.h"

namespace targets {

void DamageManager::Start() {
  // The flag is shared by all enemies, so each one that starts clears it for the rest.
  isDead = false;
}

void DamageManager::ApplyDamage(std::int32_t damage, platform::Vector3 /*velosity*/, float distance,
                                std::int32_t suffix) {
  if (!TakeDamage(damage, distance)) return;
  // Must come before Dead: it sets the time scale to 1, which would otherwise cancel the 0.3 of a
  // first death.
  ReportHit();
  if (hp <= 0) Dead(suffix);
}

// Not only a fatal hit: the content gives bullets the damage to kill in one body hit.
void DamageManager::ReportHit() {
  if (levels::Game_OBjectives_Handler* objectives = levels::Game_OBjectives_Handler::instance.Get())
    objectives->EnemyKilled();
  if (EnemyKilledForEveryPerson* handOver = EnemyKilledForEveryPerson::instance.Get())
    handOver->Enemy();
  if (play::Ui_Manager* manager = play::Ui_Manager::instance.Get()) {
    if (manager->mySlider) manager->mySlider->SetValue(0);
  }
  world().time().SetTimeScale(1);
}

void DamageManager::Dead(std::int32_t suffix) {
  if (!isDead) {
    world().time().SetTimeScale(kFirstDeathTimeScale);
    isDead = true;
  }
  DamageHandler::Dead(suffix);
}

}  // namespace targets
