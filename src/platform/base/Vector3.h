#pragma once

#include <algorithm>
#include <cmath>
#include <iosfwd>

#include "platform/base/Mathf.h"

namespace platform {

/// A point, direction or extent in world space: left-handed, metres, +X right, +Y up,
/// +Z forward.
struct Vector3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  constexpr Vector3() = default;
  constexpr Vector3(float x, float y, float z) : x(x), y(y), z(z) {}

  static constexpr Vector3 Zero() { return {0.0f, 0.0f, 0.0f}; }
  static constexpr Vector3 One() { return {1.0f, 1.0f, 1.0f}; }
  static constexpr Vector3 Up() { return {0.0f, 1.0f, 0.0f}; }
  static constexpr Vector3 Down() { return {0.0f, -1.0f, 0.0f}; }
  static constexpr Vector3 Forward() { return {0.0f, 0.0f, 1.0f}; }
  static constexpr Vector3 Back() { return {0.0f, 0.0f, -1.0f}; }
  static constexpr Vector3 Right() { return {1.0f, 0.0f, 0.0f}; }
  static constexpr Vector3 Left() { return {-1.0f, 0.0f, 0.0f}; }

  float Magnitude() const { return std::sqrt(SqrMagnitude()); }
  constexpr float SqrMagnitude() const { return Dot(*this, *this); }
  /// Unit length in the same direction; vectors too short to have one give zero.
  Vector3 Normalized() const;

  static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  /// In these left-handed axes Cross(Right, Up) is Forward.
  static constexpr Vector3 Cross(Vector3 a, Vector3 b);
  static float Distance(Vector3 a, Vector3 b);
  /// t is clamped to [0, 1].
  static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t);
  static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t);
  /// Steps by at most maxDelta metres and never overshoots the target.
  static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta);
  /// Unsigned angle in degrees, in [0, 180]; 0 when either vector is zero.
  static float Angle(Vector3 from, Vector3 to);
  /// Angle with the sign of a turn about axis: positive when from turns towards to the
  /// way a positive rotation about axis would.
  static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis);
  /// v with its component along normal removed; normal need not be unit length.
  static Vector3 ProjectOnPlane(Vector3 v, Vector3 normal);
  static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static constexpr Vector3 Min(Vector3 a, Vector3 b);
  static constexpr Vector3 Max(Vector3 a, Vector3 b);

  constexpr Vector3& operator+=(Vector3 other) {
    return *this = {x + other.x, y + other.y, z + other.z};
  }
  constexpr Vector3& operator-=(Vector3 other) {
    return *this = {x - other.x, y - other.y, z - other.z};
  }
  constexpr Vector3& operator*=(float scale) { return *this = {x * scale, y * scale, z * scale}; }
  constexpr Vector3& operator/=(float divisor) {
    return *this = {x / divisor, y / divisor, z / divisor};
  }

  /// Exact; use ApproxEqual for computed results.
  friend constexpr bool operator==(Vector3 a, Vector3 b) = default;
};

constexpr Vector3 operator+(Vector3 a, Vector3 b) {
  return a += b;
}
constexpr Vector3 operator-(Vector3 a, Vector3 b) {
  return a -= b;
}
constexpr Vector3 operator-(Vector3 v) {
  return {-v.x, -v.y, -v.z};
}
constexpr Vector3 operator*(Vector3 v, float scale) {
  return v *= scale;
}
constexpr Vector3 operator*(float scale, Vector3 v) {
  return v *= scale;
}
constexpr Vector3 operator/(Vector3 v, float divisor) {
  return v /= divisor;
}

/// True when a and b are at most epsilon apart.
inline bool ApproxEqual(Vector3 a, Vector3 b, float epsilon) {
  return (a - b).SqrMagnitude() <= epsilon * epsilon;
}

constexpr Vector3 Vector3::Cross(Vector3 a, Vector3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

constexpr Vector3 Vector3::Lerp(Vector3 a, Vector3 b, float t) {
  return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

constexpr Vector3 Vector3::LerpUnclamped(Vector3 a, Vector3 b, float t) {
  return a + (b - a) * t;
}

constexpr Vector3 Vector3::Min(Vector3 a, Vector3 b) {
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
}

constexpr Vector3 Vector3::Max(Vector3 a, Vector3 b) {
  return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
}

std::ostream& operator<<(std::ostream& out, Vector3 v);

}  // namespace platform
