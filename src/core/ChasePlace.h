#pragma once

#include "platform/base/Vector3.h"
#include "platform/scene/Transform.h"

namespace core {

/// Where a damped chase camera stands this step: `distance` behind
/// `targetPosition` along its vertical-axis angle eased the short way towards
/// `wantedAngle` by `angleStep`, at its height eased towards `wantedHeight` by
/// `heightStep` (both steps clamped to 0..1).
platform::Vector3 ChasePlace(const platform::Transform& camera, platform::Vector3 targetPosition,
                             float wantedAngle, float wantedHeight, float distance, float angleStep,
                             float heightStep);

}  // namespace core
