#include "platform/base/Random.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Mathf.h"

namespace platform {

namespace {

// Value() picks one of 2^24 + 1 evenly spaced floats from 0 to 1. Scaling by a power of two is
// exact, so the result does not depend on how a compiler treats division.
constexpr int kValueSteps = 1 << 24;
constexpr float kValueStep = 1.0f / kValueSteps;

}  // namespace

Random::Random(uint32_t seed) : engine_(seed) {
}

void Random::Seed(uint32_t seed) {
  engine_.seed(seed);
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Lemire's multiply-and-reject: the high word of draw * span is uniform once the few
  // low words that would favour some results are redrawn.
  uint32_t span = uint32_t(maxExclusive) - uint32_t(minInclusive);
  uint64_t product = uint64_t(engine_()) * span;
  if (uint32_t(product) < span) {
    uint32_t threshold = -span % span;
    while (uint32_t(product) < threshold) product = uint64_t(engine_()) * span;
  }
  return int(uint32_t(minInclusive) + uint32_t(product >> 32));
}

float Random::Range(float minInclusive, float maxInclusive) {
  float value = minInclusive + (maxInclusive - minInclusive) * Value();
  // Rounding can step just past either bound.
  auto [low, high] = std::minmax(minInclusive, maxInclusive);
  return Mathf::Clamp(value, low, high);
}

float Random::Value() {
  return float(Range(0, kValueSteps + 1)) * kValueStep;
}

Quaternion Random::RotationUniform() {
  // Marsaglia: two points in the unit disc lifted onto the unit 3-sphere.
  Vector2 first = InsideUnitCircle();
  Vector2 second;
  do {  // the lift divides by its squared length
    second = InsideUnitCircle();
  } while (second == Vector2::Zero());
  float lift = std::sqrt((1.0f - first.SqrMagnitude()) / second.SqrMagnitude());
  return {first.x, first.y, second.x * lift, second.y * lift};
}

Vector3 Random::InsideUnitSphere() {
  Vector3 point;
  do {
    // Separate statements: argument evaluation order would make the draws compiler-dependent.
    point.x = Range(-1.0f, 1.0f);
    point.y = Range(-1.0f, 1.0f);
    point.z = Range(-1.0f, 1.0f);
  } while (point.SqrMagnitude() > 1.0f);
  return point;
}

Vector3 Random::OnUnitSphere() {
  // Marsaglia: a point in the disc maps to the sphere with uniform area.
  Vector2 disc = InsideUnitCircle();
  float sqrRadius = disc.SqrMagnitude();
  float lift = 2.0f * std::sqrt(1.0f - sqrRadius);
  return Vector3(disc.x * lift, disc.y * lift, 1.0f - 2.0f * sqrRadius).Normalized();
}

Vector2 Random::InsideUnitCircle() {
  Vector2 point;
  do {
    point.x = Range(-1.0f, 1.0f);
    point.y = Range(-1.0f, 1.0f);
  } while (point.SqrMagnitude() >= 1.0f);
  return point;
}

}  // namespace platform
