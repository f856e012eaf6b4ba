#include "platform/scene/Component.h"

#include <string>

#include "platform/base/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace platform {

Transform& Component::transform() const {
  return owner_->transform();
}

World& Component::world() const {
  return owner_->world();
}

Services& Component::services() const {
  return world().services();
}

void Component::SetEnabled(bool enabled) {
  world().SetEnabled(*this, enabled);
}

bool Component::IsActiveAndEnabled() const {
  return enabled_ && IsAlive() && owner_->activeInHierarchy();
}

const ComponentOperations& Component::Operations() const {
  static const ComponentOperations none;
  return none;
}

void Component::CallLater(std::string_view operation, float seconds) {
  world().delayedCalls().Schedule(*this, operation, seconds);
}

void Component::CancelCalls(std::string_view operation) {
  world().delayedCalls().Cancel(*this, operation);
}

bool Component::IsCallPending(std::string_view operation) const {
  return world().delayedCalls().IsPending(*this, operation);
}

void Component::SendMessageUpwards(std::string_view name, const MessageArgument& argument,
                                   SendMessageOptions options) {
  owner_->SendMessageUpwards(name, argument, options);
}

RoutineId Component::StartRoutine(Routine routine) {
  if (!owner_->activeInHierarchy() || !IsAlive()) {
    Log::Write("Routine not started on '" + owner_->name() + "': the object is inactive");
    return 0;
  }
  return world().routines().Start(*this, std::move(routine));
}

RoutineId Component::StartRoutine(std::string_view name) {
  const ComponentOperations::Entry* entry = Operations().Find(name);
  if (!entry || !entry->routine) {
    Log::Write("Routine '" + std::string(name) + "' not started on '" + owner_->name() +
               "': no such routine");
    return 0;
  }
  return StartRoutine((this->*entry->routine)());
}

void Component::StopRoutine(RoutineId id) {
  world().routines().Stop(id);
}

void Component::StopAllRoutines() {
  world().routines().StopAll(*this);
}

}  // namespace platform
