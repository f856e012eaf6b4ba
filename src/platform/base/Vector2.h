#pragma once

#include <cmath>
#include <iosfwd>

#include "platform/base/Mathf.h"

namespace platform {

/// A point or direction on a plane, such as screen space or the scope reticle.
struct Vector2 {
  float x = 0.0f;
  float y = 0.0f;

  constexpr Vector2() = default;
  constexpr Vector2(float x, float y) : x(x), y(y) {}

  static constexpr Vector2 Zero() { return {0.0f, 0.0f}; }
  static constexpr Vector2 One() { return {1.0f, 1.0f}; }

  float Magnitude() const { return std::sqrt(SqrMagnitude()); }
  constexpr float SqrMagnitude() const { return Dot(*this, *this); }
  /// Unit length in the same direction; vectors too short to have one give zero.
  Vector2 Normalized() const;

  static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  static float Distance(Vector2 a, Vector2 b);
  /// t is clamped to [0, 1].
  static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t);

  constexpr Vector2& operator+=(Vector2 other) { return *this = {x + other.x, y + other.y}; }
  constexpr Vector2& operator-=(Vector2 other) { return *this = {x - other.x, y - other.y}; }
  constexpr Vector2& operator*=(float scale) { return *this = {x * scale, y * scale}; }
  constexpr Vector2& operator/=(float divisor) { return *this = {x / divisor, y / divisor}; }

  friend constexpr bool operator==(Vector2 a, Vector2 b) = default;
};

constexpr Vector2 operator+(Vector2 a, Vector2 b) {
  return a += b;
}
constexpr Vector2 operator-(Vector2 a, Vector2 b) {
  return a -= b;
}
constexpr Vector2 operator-(Vector2 v) {
  return {-v.x, -v.y};
}
constexpr Vector2 operator*(Vector2 v, float scale) {
  return v *= scale;
}
constexpr Vector2 operator*(float scale, Vector2 v) {
  return v *= scale;
}
constexpr Vector2 operator/(Vector2 v, float divisor) {
  return v /= divisor;
}

constexpr Vector2 Vector2::Lerp(Vector2 a, Vector2 b, float t) {
  return a + (b - a) * Mathf::Clamp01(t);
}

std::ostream& operator<<(std::ostream& out, Vector2 v);

}  // namespace platform
