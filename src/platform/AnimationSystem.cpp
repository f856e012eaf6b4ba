/*
 * Update returns at once, without reading the frame time or changing any state.
 */
#include "platform/AnimationSystem.h"

namespace platform {

void AnimationSystem::Update(float) {}

}  // namespace platform
