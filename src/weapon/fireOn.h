#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

namespace weapon {

/// Spawns a copy of a template where it stands; bound to a scene or animation
/// event by the operation name "fire".
class fireOn : public platform::Cloneable<fireOn> {
 public:
  /// The template that `fire` copies.
  platform::Ref<platform::GameObject> bullet;

  const platform::ComponentOperations& Operations() const override;
  /// A copy of `bullet` at this object's position, unrotated.
  void fire();
};

}  // namespace weapon
