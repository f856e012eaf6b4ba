#include "platform/Light.h"

#include "platform/Engine.h"

namespace platform {

void Light::OnEnable() {
  engine().drawables().lights().Add(*this, slot_.value);
}

void Light::OnDisable() {
  engine().drawables().lights().Remove(slot_.value);
}

}  // namespace platform
