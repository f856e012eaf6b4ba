#include "targets/GoalWalk.h"

#include "platform/base/Log.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/scene/GameObject.h"

namespace targets {

void GoalWalk::Start() {
  auto* agent = gameObject().GetComponent<platform::NavMeshAgent>();
  if (!agent || !goal) {
    platform::Log::Write(gameObject().name() + ": no agent or no goal to walk to");
    return;
  }
  agent->SetDestination(goal->position());
}

}  // namespace targets
