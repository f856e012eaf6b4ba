#pragma once

#include <cstdint>

namespace platform {

struct EngineSide;

/// The engine's clock values. Accumulators are doubles so that hours of play
/// do not drift; the values the game reads are floats.
///
/// Each frame the real delta advances real time. The scaled delta is the real
/// delta capped at `kMaximumDeltaTime` (a stall must not become a leap), times
/// the time scale; it advances game time. Physics steps consume game time in
/// slices of the fixed step, so a fixed step of scale x 0.02 gives 50 steps per
/// real second at every scale.
class Time {
 public:
  static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;
  // Below this a fixed step would let one frame run unbounded physics steps.
  static constexpr float kMinimumFixedDeltaTime = 0.0001f;

  float timeScale() const { return timeScale_; }
  /// Negative or non-finite scales are refused with a log line.
  void SetTimeScale(float scale);

  float fixedDeltaTime() const { return fixedDeltaTime_; }
  /// Kept at or above kMinimumFixedDeltaTime; non-finite values are refused.
  void SetFixedDeltaTime(float step);

  /// The scaled delta of this frame; inside a physics step, the fixed step.
  float deltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  /// Scaled game time since start.
  float time() const { return static_cast<float>(gameTime_); }
  double timeAsDouble() const { return gameTime_; }
  /// Real time since start, unaffected by the time scale.
  float realtimeSinceStartup() const { return static_cast<float>(realTime_); }
  double realtimeAsDouble() const { return realTime_; }
  std::int64_t frameCount() const { return frameCount_; }

  // Engine side: the frame's calls, which need the pass of platform/internal/EngineSide.h.
  /// A negative or non-finite real delta counts as 0, logged once.
  void BeginFrame(double realDelta, const EngineSide&);
  /// Takes one fixed step out of the accumulated game time when a whole one is there.
  bool TakeFixedStep(const EngineSide&);
  void SetInFixedStep(bool inStep, const EngineSide&) { inFixedStep_ = inStep; }

 private:
  float timeScale_ = 1.0f;
  float fixedDeltaTime_ = 0.02f;
  float deltaTime_ = 0;
  float unscaledDeltaTime_ = 0;
  double gameTime_ = 0;
  double realTime_ = 0;
  double fixedAccumulator_ = 0;
  std::int64_t frameCount_ = 0;
  bool inFixedStep_ = false;
  bool badDeltaLogged_ = false;
};

}  // namespace platform
