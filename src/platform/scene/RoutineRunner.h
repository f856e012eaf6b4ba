#pragma once

#include <memory>
#include <vector>

#include "platform/scene/Object.h"
#include "platform/scene/Routine.h"

namespace platform {

class Component;
class Time;

/// Runs the engine's routines: each is a stack of coroutines (a routine that
/// awaits another runs it on top), resumed when the wait of its top is over.
/// A stopped routine is destroyed only at Sweep, never while it runs.
class RoutineRunner {
 public:
  explicit RoutineRunner(const Time& time) : time_(time) {}
  ~RoutineRunner();
  RoutineRunner(const RoutineRunner&) = delete;
  RoutineRunner& operator=(const RoutineRunner&) = delete;

  /// Runs the routine up to its first wait, then keeps it until it ends.
  RoutineId Start(Component& owner, Routine routine);
  /// Resumes every routine whose wait is over, except end-of-frame waits.
  void ResumeDue();
  /// Resumes the routines waiting for the end of the frame.
  void ResumeEndOfFrame();

  void Stop(RoutineId id);
  void StopAll(const Component& owner);
  bool IsRunning(RoutineId id) const;
  /// Destroys the coroutines of stopped and finished routines.
  void Sweep();

 private:
  struct Record {
    RoutineId id;
    Component* owner;
    std::shared_ptr<ObjectLife> ownerLife;
    std::vector<Routine::Handle> stack;
    double due = 0;
    std::int64_t suspendedFrame = 0;
    bool stopped = false;
  };

  bool IsDue(const Record& record) const;
  void Step(Record& record);
  void ArmWait(Record& record);
  void Finish(Record& record);

  const Time& time_;
  std::vector<std::unique_ptr<Record>> records_;
  RoutineId nextId_ = 1;
};

}  // namespace platform
