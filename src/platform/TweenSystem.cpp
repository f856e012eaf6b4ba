#include "platform/TweenSystem.h"

namespace platform {

void TweenSystem::Update(float) {}

}  // namespace platform
