#pragma once

#include "platform/scene/Component.h"

namespace bulletcam {

/// The bullet's ray probes, which look ahead of a followed bullet each
/// physics step. The rifle derives from it and replaces its hooks with its
/// own, so on a rifle no probe runs and the flags stay false.
class bulletRayHit : public platform::Cloneable<bulletRayHit> {
 public:
  static constexpr float kFirstSightLength = 2000.0f;
  static constexpr float kRunningLength = 70.0f;
  static constexpr float kHittingLength = 10.0f;
  static constexpr float kHittingSlowMotion = 0.02f;

  /// The first-sight ray has seen a target.
  bool firstDetecte = false;
  /// The running ray has seen a target.
  bool runningDetect = false;
  /// The hitting ray has seen a target.
  bool hitTarget = false;

  /// A target far ahead marks first sight; an obstacle ends the follow.
  void FirstDetected();
  /// A target close ahead marks the run-in; an obstacle detaches the camera and ends the follow.
  void RunningDetected();
  /// A target just ahead slows time right down; an obstacle detaches the camera and ends the
  /// follow.
  void HittingDetect();

 private:
  // The rifle's own hooks take the place of these.
  void Start() override;
  void FixedUpdate() override;

  static void EndFollowDetached();
};

}  // namespace bulletcam
