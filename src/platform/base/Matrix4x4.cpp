#include "platform/base/Matrix4x4.h"

#include <cassert>
#include <cmath>
#include <ostream>
#include <utility>

namespace platform {

namespace {

void SetColumn(Matrix4x4& matrix, int column, Vector3 top, float bottom) {
  matrix(0, column) = top.x;
  matrix(1, column) = top.y;
  matrix(2, column) = top.z;
  matrix(3, column) = bottom;
}

// The matrix on the left and the identity on the right; row operations that turn the left
// into the identity turn the right into the inverse.
using Augmented = float[4][8];

int PivotRow(const Augmented& rows, int column) {
  int best = column;
  for (int row = column + 1; row < 4; ++row) {
    if (std::abs(rows[row][column]) > std::abs(rows[best][column])) best = row;
  }
  return best;
}

void ScaleRow(Augmented& rows, int row, float scale) {
  for (float& value : rows[row]) value *= scale;
}

void SubtractScaledRow(Augmented& rows, int target, int source, float scale) {
  for (int column = 0; column < 8; ++column) rows[target][column] -= scale * rows[source][column];
}

}  // namespace

Matrix4x4 Matrix4x4::TRS(Vector3 translation, Quaternion rotation, Vector3 scale) {
  Matrix4x4 result;
  SetColumn(result, 0, rotation * Vector3::Right() * scale.x, 0.0f);
  SetColumn(result, 1, rotation * Vector3::Up() * scale.y, 0.0f);
  SetColumn(result, 2, rotation * Vector3::Forward() * scale.z, 0.0f);
  SetColumn(result, 3, translation, 1.0f);
  return result;
}

Matrix4x4 Matrix4x4::Perspective(float fovYDegrees, float aspect, float nearPlane, float farPlane) {
  float focal = 1.0f / std::tan(0.5f * fovYDegrees * Mathf::kDeg2Rad);
  float depth = farPlane - nearPlane;
  Matrix4x4 result = Zero();
  result(0, 0) = focal / aspect;
  result(1, 1) = focal;
  result(2, 2) = (farPlane + nearPlane) / depth;
  result(2, 3) = -2.0f * farPlane * nearPlane / depth;
  result(3, 2) = 1.0f;
  return result;
}

Matrix4x4 Matrix4x4::Inverse() const {
  Augmented rows;
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) {
      rows[row][column] = (*this)(row, column);
      rows[row][column + 4] = row == column ? 1.0f : 0.0f;
    }
  }
  // Gauss-Jordan elimination with partial pivoting.
  for (int column = 0; column < 4; ++column) {
    int pivot = PivotRow(rows, column);
    if (rows[pivot][column] == 0.0f) return Zero();
    std::swap(rows[pivot], rows[column]);
    ScaleRow(rows, column, 1.0f / rows[column][column]);
    for (int row = 0; row < 4; ++row) {
      if (row != column) SubtractScaledRow(rows, row, column, rows[row][column]);
    }
  }
  Matrix4x4 inverse;
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) inverse(row, column) = rows[row][column + 4];
  }
  return inverse;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 point) const {
  float w = m[3] * point.x + m[7] * point.y + m[11] * point.z + m[15];
  return (MultiplyVector(point) + GetColumn(3)) / w;
}

Vector3 Matrix4x4::MultiplyVector(Vector3 vector) const {
  return GetColumn(0) * vector.x + GetColumn(1) * vector.y + GetColumn(2) * vector.z;
}

Vector3 Matrix4x4::GetColumn(int column) const {
  assert(column >= 0 && column < 4);
  return {(*this)(0, column), (*this)(1, column), (*this)(2, column)};
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
  Matrix4x4 product = Matrix4x4::Zero();
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) {
      for (int k = 0; k < 4; ++k) product(row, column) += a(row, k) * b(k, column);
    }
  }
  return product;
}

std::ostream& operator<<(std::ostream& out, const Matrix4x4& matrix) {
  for (int row = 0; row < 4; ++row) {
    out << (row == 0 ? "[" : " ");
    for (int column = 0; column < 4; ++column) {
      out << matrix(row, column) << (column < 3 ? ", " : (row < 3 ? "\n" : "]"));
    }
  }
  return out;
}

}  // namespace platform
