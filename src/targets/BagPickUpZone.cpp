/*
 * Halts a navigation agent and lets it go again after a delay. A subclass's trigger calls HaltCar
 * or HaltTarget, which book NaVOn or REalBagOn by name through CallLater.
 */
#include "targets/BagPickUpZone.h"

#include "core/SceneRefs.h"
#include "platform/base/Log.h"
#include "targets/AgentOf.h"

namespace targets {

const platform::ComponentOperations& BagPickUpZone::Operations() const {
  using platform::ComponentOperations;
  // The names here must match the strings given to CallLater; the base table is chained behind
  // them.
  static const ComponentOperations table{
      {ComponentOperations::Op("NaVOn", &BagPickUpZone::NaVOn),
       ComponentOperations::Op("REalBagOn", &BagPickUpZone::REalBagOn)},
      &Component::Operations()};
  return table;
}

void BagPickUpZone::Start() {
  m_Animator = RealTarget ? RealTarget->GetComponent<platform::Animator>() : nullptr;
}

void BagPickUpZone::HaltCar() {
  core::SetActive(Man, true);
  SetAgentStopped(CarStop, true);
  CallLater("NaVOn", kCarHalt);
}

void BagPickUpZone::HaltTarget() {
  SetAgentStopped(RealTarget, true);
  SetRunning(false);
  platform::Log::Write("12347890");
  CallLater("REalBagOn", kPickUpHalt);
}

void BagPickUpZone::NaVOn() {
  SetAgentStopped(CarStop, false);
}

void BagPickUpZone::REalBagOn() {
  core::SetActive(BagInfloor, false);
  core::SetActive(BagInhand, true);
  SetRunning(true);
  SetAgentStopped(RealTarget, false);
}

void BagPickUpZone::SetRunning(bool running) {
  // The target may have been switched off during its halt, so the animator is touched only while
  // its object is active.
  if (m_Animator && m_Animator->gameObject().activeInHierarchy())
    m_Animator->SetBool(kRun, running);
}

}  // namespace targets
