#pragma once

#include "platform/base/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

namespace levels {

/// Places a copy of an environment object at the scene's fixed environment
/// point, turned as this object is, when it is created.
class Start1 : public platform::Cloneable<Start1> {
 public:
  static constexpr platform::Vector3 kPlace{39.03806f, -164.0769f, 173.7511f};

  platform::Ref<platform::GameObject> Envirement;

 private:
  void Awake() override;
};

}  // namespace levels
