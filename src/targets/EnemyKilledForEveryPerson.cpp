#include "targets/EnemyKilledForEveryPerson.h"

#include "levels/Game_OBjectives_Handler.h"

namespace targets {

// Runs again on every later hit while no kill is needed.
void EnemyKilledForEveryPerson::Enemy() {
  const levels::Game_OBjectives_Handler* objectives =
      levels::Game_OBjectives_Handler::instance.Get();
  if (objectives && objectives->Enemies > 0) return;
  TakeOver();
}

}  // namespace targets
