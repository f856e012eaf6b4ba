#pragma once

#include <cstdint>
#include <vector>

#include "platform/base/Vector3.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

namespace bulletcam {

class AS_ActionPreset;

/// The camera rig that films a bullet's flight. During an action it takes the
/// view from every other camera, moves towards its goal position, looks at a
/// point or object, keeps out of walls and steers the time scale towards its
/// target. The presets decide where it stands. Times here are real seconds.
class AS_ActionCamera : public platform::Cloneable<AS_ActionCamera> {
 public:
  /// The physics step at time scale 1. Never copied from a slowed clock, so a
  /// rig made during slow motion still steps physics at the normal rate.
  static constexpr float initialFixedTimeStep = 0.02f;
  /// How far the time scale moves towards its target each frame.
  static constexpr float kTimeEase = 0.5f;
  /// The floor test's length and the height the camera keeps above a floor.
  static constexpr float kFloorClearance = 1.0f;
  /// The shortest wall test, for a camera at its look-at point.
  static constexpr float kShortestWallTest = 0.01f;

  /// The rig, from its first frame on.
  static inline platform::Ref<AS_ActionCamera> instance;

  // Scene-set fields and state, in declaration order
  std::vector<platform::Ref<AS_ActionPreset>> ActionPresets;
  platform::Ref<platform::GameObject> ObjectLookAt;
  platform::Ref<platform::GameObject> ObjectFollowing;
  platform::Ref<platform::GameObject> ObjectLookAtRoot;
  platform::Vector3 PositionHit;
  platform::Vector3 PositionLookAt;
  float Raduis = 5.0f;
  float TimeDuration = 2.0f;
  float SlowTimeDuration = 2.0f;
  std::int32_t PresetIndex = 0;
  bool RandomIndex = true;
  bool InAction = false;
  bool Detected = false;
  bool HitTarget = false;
  float TimeChangeSpeed = 10.0f;
  float timeTemp = 0.0f;
  float slowtimeTemp = 0.0f;
  std::vector<bool> cameraEnabledTemp;
  std::vector<bool> audiolistenerEnabledTemp;
  float timeScaleTarget = 1.0f;
  bool cameraTemp = false;
  bool Follow = false;
  float Length = 15.0f;
  float LengthMult = 0.0f;
  float lengthCast = 0.0f;
  float Damping = 10.0f;
  std::int32_t IgnoreCameraLayer = 11;
  float ColliderOffset = 1.0f;
  platform::Ref<platform::Light> SpotLight;
  platform::Ref<platform::Camera> MainCamera;
  bool timeSetByASK = false;
  std::vector<platform::Ref<platform::Camera>> cams;
  platform::Vector3 CameraOffset;
  platform::Vector3 cameraPosition;
  platform::Vector3 LookAtOffset;
  platform::Vector3 lookAtPosition;
  bool CollisionEnabled = true;
  bool onWallCollision = false;
  bool HaveAnotherTimeSytem = false;

  // Presets
  /// The preset for the next bullet: random, or `PresetIndex` when fixed and in range.
  AS_ActionPreset* GetPresets();

  // Actions
  /// Runs an action for `duration` real seconds from now, with walls on.
  void ActionBullet(float duration);
  /// Runs an action without touching its duration.
  void setTarget();
  /// Ends the action and gives the view back.
  void ClearTarget();
  /// Takes the view from every camera of the scene.
  void CameraActive();
  /// Gives the view back, when the scene's cameras are the ones taken.
  void CameraRestore();

  // Time
  void Slowmotion(float scale, float duration);
  /// Slowmotion, unless that target is already set.
  void SlowmotionOnce(float scale, float duration);
  /// Slowmotion, with the time scale set at once.
  void SlowmotionNow(float scale, float duration);
  void TimeSet(float scale);
  void TimeSetNow(float scale);

  // Placement
  void SetPosition(platform::Vector3 position, bool blend);
  /// The goal at the current distance behind the point.
  void SetPositionDistance(platform::Vector3 position, bool blend);
  void SetLookAtPosition(platform::Vector3 position);
  /// The unit vector from a to b.
  static platform::Vector3 Direction(platform::Vector3 from, platform::Vector3 to);

 private:
  void Start() override;
  void Update() override;
  void FixedUpdate() override;

  float Now() const;
  void StepTime();
  void KeepOtherCamerasOff();
  void FollowLight();
  void Place();
  void TestWalls();
  void TestFloor();
  std::vector<platform::Camera*> SceneCameras() const;
};

}  // namespace bulletcam
