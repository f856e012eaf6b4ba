#include "weapon/bulletRotate.h"

#include "platform/Engine.h"

namespace weapon {

void bulletRotate::Update() {
  transform().Rotate({0.0f, 0.0f, engine().time().deltaTime() * kSpin});
}

}  // namespace weapon
