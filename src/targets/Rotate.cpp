#include "targets/Rotate.h"

#include "platform/scene/Transform.h"

namespace targets {

void Rotate::Update() {
  transform().Rotate({0.0f, kDegreesPerFrame, 0.0f});
}

}  // namespace targets
