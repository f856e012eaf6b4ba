#include "platform/base/Quaternion.h"

#include <cmath>
#include <numbers>
#include <ostream>

namespace platform {

namespace {

// Below this cosine of pitch, a few units of rounding in a float quaternion swamp yaw and
// roll, and only their sum or difference is known.
constexpr double kGimbalLockCos = 1e-6;

// Turns wider than this, 120 degrees, are split in two. Both parts are then at most a right
// angle, so the split never recurses.
constexpr float kSplitTurnDot = -0.5f;

// Above this dot product slerp divides by a vanishing sine; a normalised lerp is exact enough.
constexpr float kNearlyEqualDot = 0.9995f;

Quaternion TurnAboutUnitAxis(Vector3 unitAxis, float degrees) {
  float halfRadians = 0.5f * degrees * Mathf::kDeg2Rad;
  float sine = std::sin(halfRadians);
  return {unitAxis.x * sine, unitAxis.y * sine, unitAxis.z * sine, std::cos(halfRadians)};
}

Vector3 AnyPerpendicular(Vector3 unit) {
  Vector3 helper = std::abs(unit.x) < 0.9f ? Vector3::Right() : Vector3::Up();
  return Vector3::Cross(unit, helper).Normalized();
}

Quaternion Scaled(Quaternion q, float scale) {
  return {q.x * scale, q.y * scale, q.z * scale, q.w * scale};
}

Quaternion WeightedSum(Quaternion a, float weightA, Quaternion b, float weightB) {
  return {a.x * weightA + b.x * weightB, a.y * weightA + b.y * weightB,
          a.z * weightA + b.z * weightB, a.w * weightA + b.w * weightB};
}

// q and -q are the same rotation; picking the one near reference makes blends take the short way.
Quaternion SameHemisphere(Quaternion q, Quaternion reference) {
  return Quaternion::Dot(q, reference) < 0.0f ? Scaled(q, -1.0f) : q;
}

float WrapDegrees(double radians) {
  return Mathf::Repeat(float(radians * (180.0 / std::numbers::pi)), 360.0f);
}

}  // namespace

Quaternion Quaternion::Euler(float x, float y, float z) {
  return TurnAboutUnitAxis(Vector3::Up(), y) * TurnAboutUnitAxis(Vector3::Right(), x) *
         TurnAboutUnitAxis(Vector3::Forward(), z);
}

Quaternion Quaternion::Euler(Vector3 degrees) {
  return Euler(degrees.x, degrees.y, degrees.z);
}

Vector3 Quaternion::EulerAngles() const {
  // In double, so the only error left is the quaternion's own rounding; the homogeneous
  // forms stay consistent when it is not quite unit length.
  double qx = x, qy = y, qz = z, qw = w;
  double norm = qx * qx + qy * qy + qz * qz + qw * qw;
  // Entries of norm * Ry(yaw) * Rx(pitch) * Rz(roll), by row and column.
  double m12 = 2.0 * (qy * qz - qw * qx);              // -sin(pitch)
  double m02 = 2.0 * (qx * qz + qw * qy);              // sin(yaw) cos(pitch)
  double m22 = qw * qw + qz * qz - qx * qx - qy * qy;  // cos(yaw) cos(pitch)
  double cosPitch = std::hypot(m02, m22);
  double pitch = std::atan2(-m12, cosPitch);
  if (cosPitch < kGimbalLockCos * norm) {
    // With roll fixed at 0, the first column is (cos(yaw), 0, -sin(yaw)).
    double m00 = qw * qw + qx * qx - qy * qy - qz * qz;
    double m20 = 2.0 * (qx * qz - qw * qy);
    return {WrapDegrees(pitch), WrapDegrees(std::atan2(-m20, m00)), 0.0f};
  }
  double m10 = 2.0 * (qx * qy + qw * qz);              // sin(roll) cos(pitch)
  double m11 = qw * qw + qy * qy - qx * qx - qz * qz;  // cos(roll) cos(pitch)
  return {WrapDegrees(pitch), WrapDegrees(std::atan2(m02, m22)), WrapDegrees(std::atan2(m10, m11))};
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
  Vector3 unitAxis = axis.Normalized();
  if (unitAxis == Vector3::Zero()) return Identity();
  return TurnAboutUnitAxis(unitAxis, degrees);
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
  Vector3 unitForward = forward.Normalized();
  if (unitForward == Vector3::Zero()) return Identity();
  Quaternion aimed = FromToRotation(Vector3::Forward(), unitForward);
  Vector3 wantedUp = Vector3::ProjectOnPlane(up, unitForward).Normalized();
  if (wantedUp == Vector3::Zero()) return aimed;
  // Rolling about the forward axis cannot disturb the aim.
  float roll = Vector3::SignedAngle(aimed * Vector3::Up(), wantedUp, unitForward);
  return TurnAboutUnitAxis(unitForward, roll) * aimed;
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
  Vector3 a = from.Normalized();
  Vector3 b = to.Normalized();
  if (a == Vector3::Zero() || b == Vector3::Zero()) return Identity();
  if (Vector3::Dot(a, b) < kSplitTurnDot) {
    // Near a half turn the axis a x b is lost in rounding. A quarter turn to the perpendicular
    // in the plane of a and b, then the rest, turns about one shared axis, so it is still the
    // shortest turn, and each part is well conditioned.
    Vector3 side = Vector3::ProjectOnPlane(b, a).Normalized();
    if (side == Vector3::Zero()) side = AnyPerpendicular(a);
    return (FromToRotation(side, b) * FromToRotation(a, side)).Normalized();
  }
  // The half-angle form: (a x b, 1 + a.b) is the turn scaled by 2 cos(angle / 2).
  Vector3 axis = Vector3::Cross(a, b);
  return Quaternion(axis.x, axis.y, axis.z, 1.0f + Vector3::Dot(a, b)).Normalized();
}

Quaternion Quaternion::Normalized() const {
  float magnitude = std::sqrt(Dot(*this, *this));
  if (magnitude < Mathf::kMinDirectionMagnitude) return Identity();
  return Scaled(*this, 1.0f / magnitude);
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
  Quaternion relative = Inverse(a) * b;
  float sinHalf = std::hypot(relative.x, relative.y, relative.z);
  return 2.0f * std::atan2(sinHalf, std::abs(relative.w)) * Mathf::kRad2Deg;
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
  t = Mathf::Clamp01(t);
  b = SameHemisphere(b, a);
  float cosHalf = Dot(a, b);
  if (cosHalf > kNearlyEqualDot) return WeightedSum(a, 1.0f - t, b, t).Normalized();
  float half = std::acos(cosHalf);
  float sinHalf = std::sin(half);
  return WeightedSum(a, std::sin((1.0f - t) * half) / sinHalf, b, std::sin(t * half) / sinHalf);
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
  t = Mathf::Clamp01(t);
  return WeightedSum(a, 1.0f - t, SameHemisphere(b, a), t).Normalized();
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
  float angle = Angle(from, to);
  if (angle <= maxDegrees) return to;
  return Slerp(from, to, maxDegrees / angle);
}

std::ostream& operator<<(std::ostream& out, Quaternion q) {
  return out << '(' << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ')';
}

}  // namespace platform
