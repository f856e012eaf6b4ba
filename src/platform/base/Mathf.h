#pragma once

#include <limits>

namespace platform {

/// Scalar helpers shared by the vector and rotation types. Angles are in degrees.
class Mathf {
 public:
  static constexpr float kPi = 3.14159265358979323846f;
  static constexpr float kDeg2Rad = kPi / 180.0f;
  static constexpr float kRad2Deg = 180.0f / kPi;
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();
  /// Vectors shorter than this are rounding noise, too short to carry a direction.
  static constexpr float kMinDirectionMagnitude = 1e-5f;

  static constexpr float Clamp(float value, float min, float max) {
    return value < min ? min : (value > max ? max : value);
  }
  static constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

  /// t is clamped to [0, 1], so the result never leaves the segment.
  static constexpr float Lerp(float a, float b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }
  static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
  /// Where value lies between a and b, clamped to [0, 1]; 0 when a == b.
  static float InverseLerp(float a, float b, float value);

  /// Like Lerp, but goes the short way round the circle. The result is not wrapped.
  static float LerpAngle(float a, float b, float t);
  /// Signed shortest turn from current to target, in (-180, 180].
  static float DeltaAngle(float current, float target);

  /// Steps by at most maxDelta and never overshoots the target.
  static float MoveTowards(float current, float target, float maxDelta);
  /// MoveTowards the short way round the circle. The result is not wrapped.
  static float MoveTowardsAngle(float current, float target, float maxDelta);

  /// Wraps t into [0, length); a non-positive length gives 0.
  static float Repeat(float t, float length);
  /// Bounces t back and forth across [0, length].
  static float PingPong(float t, float length);

  /// Equal up to float rounding: relative for large values, absolute near zero.
  static bool Approximately(float a, float b);

  /// Eases from `from` to `to` with zero slope at both ends; t is clamped to [0, 1].
  static float SmoothStep(float from, float to, float t);

  /// 1 for zero and positive values, -1 for negative ones.
  static constexpr float Sign(float value) { return value >= 0.0f ? 1.0f : -1.0f; }

  /// Critically damped spring towards target that reaches it in roughly smoothTime
  /// seconds without overshooting, never faster than maxSpeed. velocity carries the
  /// spring's state between calls; a non-positive deltaTime leaves everything as it is.
  static float SmoothDamp(float current, float target, float& velocity, float smoothTime,
                          float deltaTime, float maxSpeed = kInfinity);
};

}  // namespace platform
