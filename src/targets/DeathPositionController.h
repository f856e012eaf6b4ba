#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

namespace targets {

/// On a dead-body template: the body shows at the fixed place "DeadManParent"
/// instead of where the figure fell, and reveals the broken glass.
class DeathPositionController : public platform::Cloneable<DeathPositionController> {
 private:
  void Start() override;
  void RevealGlass();
  void MoveUnderParent();

  platform::Ref<platform::GameObject> Glass_break;
  platform::Ref<platform::GameObject> Parent_obj;
};

}  // namespace targets
