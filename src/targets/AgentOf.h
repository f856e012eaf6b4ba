#pragma once

#include "platform/navigation/NavMeshAgent.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

namespace targets {

/// The navigation agent of a figure, vehicle or animal that is still in
/// play: null once the object is gone or switched off (a shot figure is
/// switched off at once), so that a halt or a resume due later skips it.
inline platform::NavMeshAgent* AgentOf(const platform::Ref<platform::GameObject>& object) {
  if (!object || !object->activeInHierarchy()) return nullptr;
  return object->GetComponent<platform::NavMeshAgent>();
}

/// Halts or resumes the agent of an object in play; anything else is skipped.
inline void SetAgentStopped(const platform::Ref<platform::GameObject>& object, bool stopped) {
  if (platform::NavMeshAgent* agent = AgentOf(object)) agent->SetStopped(stopped);
}

}  // namespace targets
