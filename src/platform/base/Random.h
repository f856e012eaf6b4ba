#pragma once

#include <cstdint>
#include <random>

#include "platform/base/Quaternion.h"
#include "platform/base/Vector2.h"
#include "platform/base/Vector3.h"

namespace platform {

/// A seeded random source. The same seed gives the same values on every platform:
/// everything is derived from raw Mersenne Twister output with IEEE arithmetic and square
/// roots only, never with standard distributions or trigonometry, whose results vary
/// between libraries.
class Random {
 public:
  explicit Random(uint32_t seed);

  /// Restarts the sequence as if newly constructed with seed.
  void Seed(uint32_t seed);

  /// Unbiased, in [minInclusive, maxExclusive); minInclusive when the range is empty.
  int Range(int minInclusive, int maxExclusive);
  /// In [min, max] with both ends reachable; the bounds may come in either order.
  float Range(float minInclusive, float maxInclusive);
  /// In [0, 1], both ends included.
  float Value();

  /// Every orientation equally likely.
  Quaternion RotationUniform();
  /// Uniform over the solid ball of radius 1.
  Vector3 InsideUnitSphere();
  /// Uniform over the sphere's surface; always unit length.
  Vector3 OnUnitSphere();
  /// Uniform over the disc of radius 1, its rim excluded.
  Vector2 InsideUnitCircle();

 private:
  std::mt19937 engine_;
};

}  // namespace platform
