#include "platform/base/Vector2.h"

#include <ostream>

namespace platform {

Vector2 Vector2::Normalized() const {
  float magnitude = Magnitude();
  return magnitude > Mathf::kMinDirectionMagnitude ? *this / magnitude : Zero();
}

float Vector2::Distance(Vector2 a, Vector2 b) {
  return (a - b).Magnitude();
}

std::ostream& operator<<(std::ostream& out, Vector2 v) {
  return out << '(' << v.x << ", " << v.y << ')';
}

}  // namespace platform
