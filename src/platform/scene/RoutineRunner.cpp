#include "platform/scene/RoutineRunner.h"

#include <algorithm>

#include "platform/scene/Component.h"
#include "platform/scene/Time.h"

namespace platform {

namespace {
// Slack for float seconds summed into double clocks, as for delayed calls.
constexpr double kDueSlack = 1e-6;

RoutineWait& WaitOf(Routine::Handle handle) {
  return handle.promise().wait;
}
}  // namespace

RoutineRunner::~RoutineRunner() {
  for (auto& record : records_) record->stopped = true;
  Sweep();
}

RoutineId RoutineRunner::Start(Component& owner, Routine routine) {
  if (!routine) return 0;
  auto record = std::make_unique<Record>();
  record->id = nextId_++;
  record->owner = &owner;
  record->ownerLife = owner.Life();
  record->stack.push_back(routine.Release());
  ++owner.routineCount_;
  Record& started = *record;
  records_.push_back(std::move(record));
  Step(started);
  return started.id;
}

void RoutineRunner::ResumeDue() {
  // Routines started during this pass already ran their first step.
  const size_t count = records_.size();
  for (size_t i = 0; i < count; ++i) {
    Record& record = *records_[i];
    if (record.stopped || record.stack.empty()) continue;
    if (WaitOf(record.stack.back()).kind == RoutineWait::Kind::EndOfFrame) continue;
    if (IsDue(record)) Step(record);
  }
}

void RoutineRunner::ResumeEndOfFrame() {
  const size_t count = records_.size();
  for (size_t i = 0; i < count; ++i) {
    Record& record = *records_[i];
    if (record.stopped || record.stack.empty()) continue;
    if (WaitOf(record.stack.back()).kind == RoutineWait::Kind::EndOfFrame) Step(record);
  }
}

bool RoutineRunner::IsDue(const Record& record) const {
  const RoutineWait& wait = WaitOf(record.stack.back());
  switch (wait.kind) {
    case RoutineWait::Kind::NextFrame:
      return time_.frameCount() > record.suspendedFrame;
    case RoutineWait::Kind::ScaledSeconds:
      return time_.timeAsDouble() + kDueSlack >= record.due;
    case RoutineWait::Kind::RealSeconds:
      return time_.realtimeAsDouble() + kDueSlack >= record.due;
    case RoutineWait::Kind::Until:
      return !wait.condition || wait.condition();
    case RoutineWait::Kind::Request:
      return !wait.request || wait.request->IsDone();
    case RoutineWait::Kind::EndOfFrame:
    case RoutineWait::Kind::Child:
      return false;
  }
  return false;
}

void RoutineRunner::Step(Record& record) {
  while (!record.stopped && !record.stack.empty()) {
    Routine::Handle top = record.stack.back();
    top.resume();
    if (record.stopped) return;  // it stopped itself, or deactivated its own object
    if (top.done()) {
      top.destroy();
      record.stack.pop_back();
      continue;  // the awaiting routine goes on at once
    }
    RoutineWait& wait = WaitOf(top);
    if (wait.kind == RoutineWait::Kind::Child) {
      record.stack.push_back(Routine::Handle::from_address(wait.child.address()));
      wait.child = {};
      continue;  // a nested routine runs its first step at once
    }
    ArmWait(record);
    return;
  }
  if (record.stack.empty()) Finish(record);
}

void RoutineRunner::ArmWait(Record& record) {
  const RoutineWait& wait = WaitOf(record.stack.back());
  record.suspendedFrame = time_.frameCount();
  if (wait.kind == RoutineWait::Kind::ScaledSeconds) {
    record.due = time_.timeAsDouble() + wait.seconds;
  } else if (wait.kind == RoutineWait::Kind::RealSeconds) {
    record.due = time_.realtimeAsDouble() + wait.seconds;
  }
}

void RoutineRunner::Finish(Record& record) {
  if (record.stopped) return;
  record.stopped = true;
  if (record.ownerLife->alive) --record.owner->routineCount_;
}

void RoutineRunner::Stop(RoutineId id) {
  for (auto& record : records_) {
    if (record->id == id) Finish(*record);
  }
}

void RoutineRunner::StopAll(const Component& owner) {
  if (owner.routineCount_ == 0) return;
  for (auto& record : records_) {
    if (record->owner == &owner) Finish(*record);
  }
}

bool RoutineRunner::IsRunning(RoutineId id) const {
  return std::any_of(records_.begin(), records_.end(),
                     [id](const auto& record) { return record->id == id && !record->stopped; });
}

void RoutineRunner::Sweep() {
  std::erase_if(records_, [](const std::unique_ptr<Record>& record) {
    if (!record->stopped) return false;
    // Nested frames first: a caller's frame holds nothing of its child's.
    for (auto it = record->stack.rbegin(); it != record->stack.rend(); ++it) it->destroy();
    return true;
  });
}

}  // namespace platform
