#pragma once

#include "platform/scene/Ref.h"
#include "targets/HandOver.h"

namespace targets {

/// The hand-over without the objectives' check, for scene events.
class RunningTargetCharacter : public platform::Cloneable<RunningTargetCharacter, HandOver> {
 public:
  /// Set before its first frame.
  static inline platform::Ref<RunningTargetCharacter> instance;

  void Enemy() { TakeOver(); }

 protected:
  void Register() override { instance = this; }
};

}  // namespace targets
