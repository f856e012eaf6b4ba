#include "targets/ObjectRotaion.h"

#include "platform/scene/Transform.h"
#include "platform/scene/World.h"

namespace targets {

void ObjectRotaion::Update() {
  transform().Rotate({0.0f, kDegreesPerSecond * world().time().deltaTime(), 0.0f});
}

}  // namespace targets
