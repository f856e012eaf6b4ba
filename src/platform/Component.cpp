/*
 * Gives a component access to the engine through the object that owns it, so owner_ must be set
 * before these calls. Delayed calls and routines named by text are looked up in the component's
 * operation table, then run by the engine's services.
 */
#include "platform/Component.h"

#include <string>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

namespace platform {

Transform& Component::transform() const {
  return owner_->transform();
}

Engine& Component::engine() const {
  return owner_->engine();
}

void Component::SetEnabled(bool enabled) {
  engine().SetEnabled(*this, enabled);
}

bool Component::IsActiveAndEnabled() const {
  return enabled_ && IsAlive() && owner_->activeInHierarchy();
}

// The base table is empty, so every lookup by name fails unless a derived class overrides this.
const ComponentOperations& Component::Operations() const {
  static const ComponentOperations none;
  return none;
}

void Component::CallLater(std::string_view operation, float seconds) {
  engine().delayedCalls().Schedule(*this, operation, seconds);
}

void Component::CancelCalls(std::string_view operation) {
  engine().delayedCalls().Cancel(*this, operation);
}

bool Component::IsCallPending(std::string_view operation) const {
  return engine().delayedCalls().IsPending(*this, operation);
}

RoutineId Component::StartRoutine(Routine routine) {
  if (!owner_->activeInHierarchy() || !IsAlive()) {
    Log::Write("Routine not started on '" + owner_->name() + "': the object is inactive");
    // An id of 0 tells the caller that nothing was started.
    return 0;
  }
  return engine().routines().Start(*this, std::move(routine));
}

RoutineId Component::StartRoutine(std::string_view name) {
  const ComponentOperations::Entry* entry = Operations().Find(name);
  if (!entry || !entry->routine) {
    Log::Write("Routine '" + std::string(name) + "' not started on '" + owner_->name() +
               "': no such routine");
    return 0;
  }
  // The routine function is called first; only then does the other overload test whether the
  // object is active.
  return StartRoutine((this->*entry->routine)());
}

void Component::StopRoutine(RoutineId id) {
  engine().routines().Stop(id);
}

void Component::StopAllRoutines() {
  engine().routines().StopAll(*this);
}

}  // namespace platform
