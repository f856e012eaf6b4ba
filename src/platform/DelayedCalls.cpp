#include "platform/DelayedCalls.h"

#include <string>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Time.h"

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
  queue_.Add(time_.timeAsDouble() + seconds, {&target, target.Life(), entry->call, entry->name});
}

void DelayedCalls::Cancel(const Component& target, std::string_view operation) {
  queue_.RemoveIf([&](const Call& call) {
    return call.target == &target && (operation.empty() || call.name == operation);
  });
}

bool DelayedCalls::IsPending(const Component& target, std::string_view operation) const {
  return queue_.AnyOf([&](const Call& call) {
    return call.target == &target && call.life->alive && call.name == operation;
  });
}

void DelayedCalls::FireDue() {
  queue_.TakeDue(time_.timeAsDouble() + kDueSlack, [](const Call& call) {
    if (call.life->alive) (call.target->*call.operation)();
  });
}

void DelayedCalls::DropRemoved() {
  queue_.RemoveIf([](const Call& call) { return !call.life->alive; });
}

}  // namespace platform
