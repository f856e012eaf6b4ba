#include "core/ChasePlace.h"

#include "platform/base/Mathf.h"
#include "platform/base/Quaternion.h"

namespace core {

using platform::Mathf;
using platform::Vector3;

Vector3 ChasePlace(const platform::Transform& camera, Vector3 targetPosition, float wantedAngle,
                   float wantedHeight, float distance, float angleStep, float heightStep) {
  const float angle = Mathf::LerpAngle(camera.eulerAngles().y, wantedAngle, angleStep);
  const float height = Mathf::Lerp(camera.position().y, wantedHeight, heightStep);
  Vector3 place =
      targetPosition - platform::Quaternion::Euler(0, angle, 0) * Vector3::Forward() * distance;
  place.y = height;
  return place;
}

}  // namespace core
