#pragma once

#include "platform/physics/Collider.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

namespace targets {

/// Where the dog (its collider tagged "Car") drops its bag and stands a moment.
class DogStop : public platform::Cloneable<DogStop> {
 public:
  static constexpr float kHalt = 1.0f;

  // Scene-set fields
  /// The bag on the ground, shown when dropped.
  platform::Ref<platform::GameObject> DogBAg;
  /// The dog that halts.
  platform::Ref<platform::GameObject> DogStopWithBag;
  /// The bag in the dog's mouth, hidden when dropped.
  platform::Ref<platform::GameObject> DogBAgInMouth;

  const platform::ComponentOperations& Operations() const override;
  /// The dog walks on, unless it was shot while it stood.
  void NaVOn();

 private:
  void OnTriggerEnter(platform::Collider& other) override;
};

}  // namespace targets
