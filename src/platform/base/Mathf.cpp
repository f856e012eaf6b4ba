#include "platform/base/Mathf.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Eight units in the last place: enough to absorb the rounding of a few operations.
constexpr float kApproximateTolerance = 8.0f * std::numeric_limits<float>::epsilon();

// Keeps the spring's stiffness finite.
constexpr float kMinSmoothTime = 1e-4f;

}  // namespace

float Mathf::InverseLerp(float a, float b, float value) {
  if (a == b) return 0.0f;
  return Clamp01((value - a) / (b - a));
}

float Mathf::LerpAngle(float a, float b, float t) {
  return a + DeltaAngle(a, b) * Clamp01(t);
}

float Mathf::DeltaAngle(float current, float target) {
  float delta = Repeat(target - current, 360.0f);
  return delta > 180.0f ? delta - 360.0f : delta;
}

float Mathf::MoveTowards(float current, float target, float maxDelta) {
  if (std::abs(target - current) <= maxDelta) return target;
  return current + Sign(target - current) * maxDelta;
}

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
  return MoveTowards(current, current + DeltaAngle(current, target), maxDelta);
}

float Mathf::Repeat(float t, float length) {
  if (!(length > 0.0f)) return 0.0f;
  float wrapped = std::fmod(t, length);
  if (wrapped < 0.0f) wrapped += length;
  // A tiny negative remainder plus length can round up to length itself.
  return wrapped < length ? wrapped : 0.0f;
}

float Mathf::PingPong(float t, float length) {
  return length - std::abs(Repeat(t, 2.0f * length) - length);
}

bool Mathf::Approximately(float a, float b) {
  float scale = std::max({1.0f, std::abs(a), std::abs(b)});
  return std::abs(a - b) <= kApproximateTolerance * scale;
}

float Mathf::SmoothStep(float from, float to, float t) {
  t = Clamp01(t);
  return LerpUnclamped(from, to, t * t * (3.0f - 2.0f * t));
}

float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime,
                        float deltaTime, float maxSpeed) {
  if (!(deltaTime > 0.0f)) return current;
  smoothTime = std::max(kMinSmoothTime, smoothTime);
  float omega = 2.0f / smoothTime;
  // Pade approximation of exp(-omega * deltaTime), stable for large steps.
  float x = omega * deltaTime;
  float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

  float maxChange = maxSpeed * smoothTime;
  float change = Clamp(current - target, -maxChange, maxChange);
  float clampedTarget = current - change;

  float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  float result = clampedTarget + (change + temp) * decay;

  bool passedTarget =
      (target > current && result > target) || (target < current && result < target);
  if (passedTarget) {
    velocity = 0.0f;
    return target;
  }
  return result;
}

}  // namespace platform
