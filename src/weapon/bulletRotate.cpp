#include "weapon/bulletRotate.h"

#include "platform/scene/World.h"

namespace weapon {

void bulletRotate::Update() {
  transform().Rotate({0.0f, 0.0f, world().time().deltaTime() * kSpin});
}

}  // namespace weapon
