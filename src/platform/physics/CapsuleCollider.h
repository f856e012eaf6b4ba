#pragma once

#include "platform/physics/CapsuleColliderBase.h"

namespace platform {

/// A capsule along a local axis (0 X, 1 Y, 2 Z) of `height` end to end; the
/// axis's scale stretches its height, the larger of the other two its radius.
class CapsuleCollider : public Cloneable<CapsuleCollider, CapsuleColliderBase> {
 public:
  int direction() const { return direction_; }
  /// 0, 1 or 2; other values are refused with a log line.
  void SetDirection(int axis);

  ColliderShape shape() const override;

 private:
  int direction_ = 1;
};

}  // namespace platform
