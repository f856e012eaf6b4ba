#pragma once

#include <iosfwd>

#include "platform/base/Quaternion.h"
#include "platform/base/Vector3.h"

namespace platform {

/// A 4x4 transform for column vectors: (a * b) applies b first. Stored column-major,
/// m[column * 4 + row], so the basis axes and the translation are contiguous.
struct Matrix4x4 {
  float m[16] = {1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f,
                 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f};

  static constexpr Matrix4x4 Identity() { return {}; }
  static constexpr Matrix4x4 Zero();
  /// Scales, then rotates, then translates.
  static Matrix4x4 TRS(Vector3 translation, Quaternion rotation, Vector3 scale);
  /// Camera space (+Z forward) to clip space; after the divide by w, depth runs from -1 at
  /// nearPlane to 1 at farPlane.
  static Matrix4x4 Perspective(float fovYDegrees, float aspect, float nearPlane, float farPlane);

  constexpr float& operator()(int row, int column) { return m[column * 4 + row]; }
  constexpr float operator()(int row, int column) const { return m[column * 4 + row]; }

  /// The general inverse; a singular matrix gives Zero().
  Matrix4x4 Inverse() const;
  /// Transforms a point, translation included, dividing by w so projections work too.
  Vector3 MultiplyPoint(Vector3 point) const;
  /// Transforms a direction: rotation and scale only.
  Vector3 MultiplyVector(Vector3 vector) const;
  /// The top three rows of a column; for a TRS these are the scaled axes and the position.
  Vector3 GetColumn(int column) const;
  Vector3 GetPosition() const { return GetColumn(3); }
};

constexpr Matrix4x4 Matrix4x4::Zero() {
  Matrix4x4 zero;
  for (float& value : zero.m) value = 0.0f;
  return zero;
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);

std::ostream& operator<<(std::ostream& out, const Matrix4x4& matrix);

}  // namespace platform
