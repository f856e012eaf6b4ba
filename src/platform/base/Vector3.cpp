#include "platform/base/Vector3.h"

#include <ostream>

namespace platform {

Vector3 Vector3::Normalized() const {
  float magnitude = Magnitude();
  return magnitude > Mathf::kMinDirectionMagnitude ? *this / magnitude : Zero();
}

float Vector3::Distance(Vector3 a, Vector3 b) {
  return (a - b).Magnitude();
}

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
  Vector3 toTarget = target - current;
  float distance = toTarget.Magnitude();
  if (distance <= maxDelta || distance == 0.0f) return target;
  return current + toTarget * (maxDelta / distance);
}

float Vector3::Angle(Vector3 from, Vector3 to) {
  // atan2 keeps full precision near 0 and 180 degrees, where acos of the dot product does not.
  return std::atan2(Cross(from, to).Magnitude(), Dot(from, to)) * Mathf::kRad2Deg;
}

float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
  return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
}

Vector3 Vector3::ProjectOnPlane(Vector3 v, Vector3 normal) {
  float normalSqrMagnitude = normal.SqrMagnitude();
  if (normalSqrMagnitude == 0.0f) return v;
  return v - normal * (Dot(v, normal) / normalSqrMagnitude);
}

std::ostream& operator<<(std::ostream& out, Vector3 v) {
  return out << '(' << v.x << ", " << v.y << ", " << v.z << ')';
}

}  // namespace platform
