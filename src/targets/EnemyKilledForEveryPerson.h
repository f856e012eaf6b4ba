#pragma once

#include "platform/scene/Ref.h"
#include "targets/HandOver.h"

namespace targets {

/// The hand-over once the current kill objective has no enemies left.
class EnemyKilledForEveryPerson : public platform::Cloneable<EnemyKilledForEveryPerson, HandOver> {
 public:
  /// Set before its first frame.
  static inline platform::Ref<EnemyKilledForEveryPerson> instance;

  /// After every hit that found an enemy alive: hands over once no kill is needed.
  void Enemy();

 protected:
  void Register() override { instance = this; }
};

}  // namespace targets
