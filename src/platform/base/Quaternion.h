#pragma once

#include <iosfwd>

#include "platform/base/Vector3.h"

namespace platform {

/// A rotation. Products apply right to left: (a * b) * v rotates v by b, then by a.
/// Positive angles turn +Z towards +X about +Y (yaw right), +Z towards -Y about +X
/// (pitch down) and +X towards +Y about +Z (roll).
struct Quaternion {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 1.0f;

  /// The identity, so that an unset rotation does nothing.
  constexpr Quaternion() = default;
  constexpr Quaternion(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}

  static constexpr Quaternion Identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

  /// Degrees, applied roll (z) first, then pitch (x), then yaw (y):
  /// AngleAxis(y, Up) * AngleAxis(x, Right) * AngleAxis(z, Forward).
  static Quaternion Euler(float x, float y, float z);
  static Quaternion Euler(Vector3 degrees);
  /// The inverse of Euler, each angle in [0, 360). Pitch comes back in [0, 90] or
  /// [270, 360); at straight up or down, where yaw and roll turn about the same axis,
  /// roll is 0 and yaw carries the whole turn.
  Vector3 EulerAngles() const;

  /// An axis of zero length gives the identity.
  static Quaternion AngleAxis(float degrees, Vector3 axis);
  /// Turns +Z to forward, keeping +Y as close to up as possible. A zero forward gives
  /// the identity; a forward along up takes the shortest turn from +Z instead.
  static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up());
  /// The shortest turn taking the direction of from to that of to.
  static Quaternion FromToRotation(Vector3 from, Vector3 to);

  /// The opposite rotation of a unit quaternion.
  static constexpr Quaternion Inverse(Quaternion q) { return {-q.x, -q.y, -q.z, q.w}; }
  /// Unit length; a quaternion too short to normalise gives the identity.
  Quaternion Normalized() const;
  static constexpr float Dot(Quaternion a, Quaternion b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  }
  /// The smallest turn in degrees, in [0, 180], that takes a to b.
  static float Angle(Quaternion a, Quaternion b);

  /// Constant angular speed along the shortest arc; t is clamped to [0, 1].
  static Quaternion Slerp(Quaternion a, Quaternion b, float t);
  /// Cheaper than Slerp but speeds up mid-way; shortest arc, t clamped, result normalised.
  static Quaternion Lerp(Quaternion a, Quaternion b, float t);
  /// Turns by at most maxDegrees towards to, never past it.
  static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees);

  /// Exact, component by component; q and -q are the same rotation but compare unequal.
  friend constexpr bool operator==(Quaternion a, Quaternion b) = default;
};

constexpr Quaternion operator*(Quaternion a, Quaternion b) {
  return {
      a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
      a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

/// Rotates v by the unit quaternion q.
constexpr Vector3 operator*(Quaternion q, Vector3 v) {
  Vector3 axis(q.x, q.y, q.z);
  Vector3 twice = 2.0f * Vector3::Cross(axis, v);
  return v + q.w * twice + Vector3::Cross(axis, twice);
}

std::ostream& operator<<(std::ostream& out, Quaternion q);

}  // namespace platform
