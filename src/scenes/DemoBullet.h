#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"

namespace scenes {

class DemoMarksman;

/// Flies at its target at a fixed speed and takes it down on arrival.
class DemoBullet : public platform::Cloneable<DemoBullet> {
 public:
  platform::Ref<platform::Transform> target;
  platform::Ref<DemoMarksman> shooter;
  float speed = 400;
  float lifetime = 5;

  void Start() override;
  void OnDestroy() override;

 private:
  platform::Routine Fly();
  void Land();

  bool landed_ = false;
};

}  // namespace scenes
