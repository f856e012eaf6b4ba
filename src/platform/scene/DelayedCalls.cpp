#include "platform/scene/DelayedCalls.h"

#include <string>

#include "platform/base/Log.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"

namespace platform {

namespace {
// Game time is a double sum of float deltas; a call due at 0.1 s must not
// slip a frame because the sum came out a few ulps short.
constexpr double kDueSlack = 1e-6;
}  // namespace

void DelayedCalls::Schedule(Component& target, std::string_view operation, float seconds) {
  const ComponentOperations::Entry* entry = target.Operations().Find(operation);
  if (!entry || !entry->call) {
    Log::Write("Delayed call of '" + std::string(operation) + "' on '" +
               target.gameObject().name() + "' dropped: no such operation");
    return;
  }
  ++target.pendingCalls_;
  queue_.Add(time_.timeAsDouble() + seconds, {&target, entry});
}

void DelayedCalls::Cancel(Component& target, std::string_view operation) {
  if (target.pendingCalls_ == 0) return;
  queue_.RemoveIf([&](const Call& call) {
    const bool match =
        call.target == &target && (operation.empty() || call.operation->name == operation);
    if (match) --target.pendingCalls_;
    return match;
  });
}

bool DelayedCalls::IsPending(const Component& target, std::string_view operation) const {
  if (target.pendingCalls_ == 0) return false;
  return queue_.AnyOf([&](const Call& call) {
    return call.target == &target && call.operation->name == operation;
  });
}

void DelayedCalls::FireDue() {
  queue_.TakeDue(time_.timeAsDouble() + kDueSlack, [](const Call& call) {
    if (!call.target->IsAlive()) return;
    --call.target->pendingCalls_;
    (call.target->*call.operation->call)();
  });
}

void DelayedCalls::DropRemoved() {
  if (!hasRemovedTargets_) return;
  hasRemovedTargets_ = false;
  queue_.RemoveIf([](const Call& call) { return !call.target->IsAlive(); });
}

}  // namespace platform
