#include "platform/render/Light.h"

#include "platform/render/Drawables.h"
#include "platform/scene/World.h"

namespace platform {

void Light::OnEnable() {
  Service<Drawables>().lights().Add(*this, slot_.value);
}

void Light::OnDisable() {
  Service<Drawables>().lights().Remove(slot_.value);
}

}  // namespace platform
