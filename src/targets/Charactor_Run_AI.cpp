/*
 * Drives a runner from two trigger events. Entering the player's collider sets the run animation
 * and enables the agent and the route, which may each be absent; leaving the bounding zone fails
 * the level and replaces the failure text.
 */
#include "targets/Charactor_Run_AI.h"

#include <string>

#include "core/SceneRefs.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/scene/GameObject.h"
#include "targets/FailLevel.h"
#include "targets/Nav_Move.h"

namespace targets {

const platform::ComponentOperations& Charactor_Run_AI::Operations() const {
  static const platform::ComponentOperations table{
      {platform::ComponentOperations::Op("Walking", &Charactor_Run_AI::Walking)},
      &Component::Operations()};
  return table;
}

void Charactor_Run_AI::Start() {
  _charactor = gameObject().GetComponent<platform::Animator>();
}

void Charactor_Run_AI::Walking() {
  SetAnimatorBool("Walk");
}

void Charactor_Run_AI::OnTriggerEnter(platform::Collider& other) {
  if (!other.gameObject().CompareTag("Player")) return;
  SetAnimatorBool("Run");
  if (auto* agent = gameObject().GetComponent<platform::NavMeshAgent>()) agent->SetEnabled(true);
  if (auto* route = gameObject().GetComponent<Nav_Move>()) route->SetEnabled(true);
}

void Charactor_Run_AI::OnTriggerExit(platform::Collider& other) {
  if (!other.gameObject().CompareTag("Fail")) return;
  // FailLevel does the failing and hands back the manager, so the escape text is written after it;
  // with no manager there is no text to set.
  if (play::Ui_Manager* manager = FailLevel()) {
    core::SetText(manager->failedText, std::string(kEscapeText));
  }
}

void Charactor_Run_AI::SetAnimatorBool(std::string_view name) {
  // Flags are only ever set here, so "Walk" stays true once "Run" is set.
  if (_charactor) _charactor->SetBool(name, true);
}

}  // namespace targets
