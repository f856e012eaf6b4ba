/*
 * Swaps the carried bag for the one on the ground, halts the dog's agent and books its release by
 * name. The string given to CallLater must match the entry in Operations.
 */
#include "targets/DogStop.h"

#include "core/SceneRefs.h"
#include "targets/AgentOf.h"

namespace targets {

const platform::ComponentOperations& DogStop::Operations() const {
  static const platform::ComponentOperations table{
      {platform::ComponentOperations::Op("NaVOn", &DogStop::NaVOn)}, &Component::Operations()};
  return table;
}

void DogStop::OnTriggerEnter(platform::Collider& other) {
  if (!other.gameObject().CompareTag("Car")) return;
  core::SetActive(DogBAg, true);
  core::SetActive(DogBAgInMouth, false);
  SetAgentStopped(DogStopWithBag, true);
  CallLater("NaVOn", kHalt);
}

void DogStop::NaVOn() {
  SetAgentStopped(DogStopWithBag, false);
}

}  // namespace targets
