/*
 * Lends one camera the view for a timed action and eases the game's time scale meanwhile.
 * ActionBullet starts the timer, CameraActive remembers and switches off the scene's cameras, and
 * ClearTarget, once the time is up, has them put back. Update handles the clock and the camera
 * switches per frame; FixedUpdate moves the rig and then tests for walls, so a wall found in one
 * physics step shortens the distance used in the next. With blend set, the placement methods store
 * only a goal, and Place moves the rig towards it.
 */
#include "bulletcam/AS_ActionCamera.h"

#include <algorithm>

#include "bulletcam/AS_ActionPreset.h"
#include "bulletcam/AS_BulletHiter.h"
#include "platform/audio/AudioListener.h"
#include "platform/base/Mathf.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/World.h"

namespace bulletcam {

using platform::Camera;
using platform::Vector3;

namespace {

void SetListenerEnabled(const Camera& camera, bool enabled) {
  if (auto* listener = camera.gameObject().GetComponent<platform::AudioListener>())
    listener->SetEnabled(enabled);
}

bool ListenerEnabled(const Camera& camera) {
  const auto* listener = camera.gameObject().GetComponent<platform::AudioListener>();
  return listener && listener->enabled();
}

}  // namespace

// Presets

AS_ActionPreset* AS_ActionCamera::GetPresets() {
  if (ActionPresets.empty()) return nullptr;
  const auto count = static_cast<std::int32_t>(ActionPresets.size());
  std::int32_t pick = world().random().Range(0, count);
  // An index out of range keeps the random pick: with three presets, a fixed index of 3 still
  // gives a random one.
  if (!RandomIndex && PresetIndex >= 0 && PresetIndex < count) pick = PresetIndex;
  return ActionPresets[static_cast<std::size_t>(pick)].Get();
}

// Actions

void AS_ActionCamera::ActionBullet(float duration) {
  TimeDuration = duration;
  timeTemp = Now();
  CollisionEnabled = true;
  setTarget();
}

void AS_ActionCamera::setTarget() {
  InAction = true;
  CameraActive();
  // Comes after CameraActive, which switches off the rig's own camera with the rest.
  if (MainCamera) MainCamera->SetEnabled(true);
}

// Update calls this on each frame after the deadline, so it must be harmless when repeated; the
// cameraTemp test in CameraRestore keeps the cameras from being restored twice.
void AS_ActionCamera::ClearTarget() {
  Follow = false;
  InAction = false;
  Detected = false;
  HitTarget = false;
  ObjectFollowing = nullptr;
  ObjectLookAtRoot = nullptr;
  ObjectLookAt = nullptr;
  LengthMult = 1.0f;
  lengthCast = 0.0f;
  LookAtOffset = Vector3::Zero();
  CameraOffset = Vector3::Zero();
  CameraRestore();
}

void AS_ActionCamera::CameraActive() {
  // A second take-over would remember cameras already switched off, so only the first one records
  // their states.
  if (cameraTemp) return;
  cams.clear();
  cameraEnabledTemp.clear();
  audiolistenerEnabledTemp.clear();
  for (Camera* camera : SceneCameras()) {
    cams.emplace_back(camera);
    cameraEnabledTemp.push_back(camera->enabled());
    audiolistenerEnabledTemp.push_back(ListenerEnabled(*camera));
    camera->SetEnabled(false);
    SetListenerEnabled(*camera, false);
  }
  cameraTemp = true;
}

void AS_ActionCamera::CameraRestore() {
  if (!cameraTemp) return;
  cameraTemp = false;
  const std::vector<Camera*> found = SceneCameras();
  // Cameras made or removed meanwhile would shift every remembered state.
  if (!found.empty() && found.size() == cameraEnabledTemp.size()) {
    for (std::size_t i = 0; i < found.size(); ++i) {
      found[i]->SetEnabled(cameraEnabledTemp[i]);
      SetListenerEnabled(*found[i], audiolistenerEnabledTemp[i]);
    }
  }
  // The rig's own camera films actions only, whatever it was at take-over.
  if (MainCamera) MainCamera->SetEnabled(false);
}

std::vector<Camera*> AS_ActionCamera::SceneCameras() const {
  return world().FindObjectsOfType<Camera>();
}

// Time

void AS_ActionCamera::Slowmotion(float scale, float duration) {
  timeScaleTarget = scale;
  timeSetByASK = true;
  SlowTimeDuration = duration;
  slowtimeTemp = Now();
}

void AS_ActionCamera::SlowmotionOnce(float scale, float duration) {
  // Repeating the same target would move the deadline and prolong the slow motion.
  if (timeScaleTarget != scale) Slowmotion(scale, duration);
}

void AS_ActionCamera::SlowmotionNow(float scale, float duration) {
  Slowmotion(scale, duration);
  world().time().SetTimeScale(scale);
}

void AS_ActionCamera::TimeSet(float scale) {
  // No deadline is set here: StepTime puts the target back to 1 once the last Slowmotion's time is
  // over.
  timeSetByASK = true;
  timeScaleTarget = scale;
}

void AS_ActionCamera::TimeSetNow(float scale) {
  TimeSet(scale);
  world().time().SetTimeScale(scale);
}

// Placement

void AS_ActionCamera::SetPosition(Vector3 position, bool blend) {
  cameraPosition = position;
  if (!blend) transform().SetPosition(position);
}

void AS_ActionCamera::SetPositionDistance(Vector3 position, bool blend) {
  lengthCast = Length * LengthMult;
  // With Length 15, LengthMult 1, no offset and a forward of +z, a point at the origin puts the
  // goal at z -15. The offset is scaled by the distance too.
  cameraPosition = position + (-transform().forward() + CameraOffset) * lengthCast;
  if (!blend) transform().SetPosition(cameraPosition);
}

void AS_ActionCamera::SetLookAtPosition(Vector3 position) {
  lookAtPosition = position;
  // Place would otherwise overwrite the point with the object's position.
  ObjectLookAt = nullptr;
}

Vector3 AS_ActionCamera::Direction(Vector3 from, Vector3 to) {
  return (to - from).Normalized();
}

// Hooks

void AS_ActionCamera::Start() {
  instance = this;
  for (const platform::Ref<AS_ActionPreset>& preset : ActionPresets) {
    if (preset) preset->Initialize();
  }
  MainCamera = gameObject().GetComponent<Camera>();
  // Without this, Place would pull the rig towards a goal nobody had set.
  cameraPosition = transform().position();
}

void AS_ActionCamera::Update() {
  StepTime();
  if (Now() >= timeTemp + TimeDuration) ClearTarget();
  if (cameraTemp) KeepOtherCamerasOff();
  FollowLight();
}

void AS_ActionCamera::FixedUpdate() {
  Place();
  TestWalls();
}

float AS_ActionCamera::Now() const {
  return world().time().realtimeSinceStartup();
}

void AS_ActionCamera::StepTime() {
  if (!timeSetByASK && HaveAnotherTimeSytem) return;
  platform::Time& time = world().time();
  // A stopped game (pause, result panel) stays stopped.
  if (time.timeScale() != 0.0f) {
    // From scale 1 to target 0.2 the frames give 0.6, 0.4, 0.3; the physics step shrinks alike, to
    // 0.012 at 0.6, keeping about 50 steps per real second.
    const float scale = time.timeScale() + (timeScaleTarget - time.timeScale()) * kTimeEase;
    time.SetTimeScale(scale);
    time.SetFixedDeltaTime(initialFixedTimeStep * scale);
  }
  if (Now() >= slowtimeTemp + SlowTimeDuration) {
    timeScaleTarget = 1.0f;
    timeSetByASK = false;
  }
}

void AS_ActionCamera::KeepOtherCamerasOff() {
  for (const platform::Ref<Camera>& camera : cams) {
    if (camera && camera != MainCamera) camera->SetEnabled(false);
  }
}

void AS_ActionCamera::FollowLight() {
  if (MainCamera && SpotLight) SpotLight->SetEnabled(MainCamera->enabled());
}

void AS_ActionCamera::Place() {
  platform::Transform& rig = transform();
  if (!onWallCollision) {
    // Damping is clamped to 1, so its default of 10 reaches the goal in one step; 0.1 would cover
    // a tenth of the gap per step.
    rig.SetPosition(
        Vector3::Lerp(rig.position(), cameraPosition, platform::Mathf::Clamp01(Damping)));
  } else {
    rig.SetPosition(lookAtPosition - rig.forward() * lengthCast);
    // Moves the goal along too, so that without Follow the rig stays here once the wall is gone.
    cameraPosition = rig.position();
  }
  const Vector3 aim = lookAtPosition + LookAtOffset;
  // Looking at its own position has no direction.
  if ((aim - rig.position()).SqrMagnitude() > 0.0f) rig.LookAt(aim);
  if (ObjectLookAt) lookAtPosition = ObjectLookAt->transform().position();
  if (Follow) cameraPosition = lookAtPosition - rig.forward() * lengthCast + CameraOffset;
  // Reset only after its use above, so a distance shortened by TestWalls lasts through this step's
  // placement.
  lengthCast = Length * LengthMult;
}

void AS_ActionCamera::TestWalls() {
  onWallCollision = false;
  if (InAction) {
    const Vector3 aim = lookAtPosition + LookAtOffset;
    float reach = Vector3::Distance(aim, transform().position());
    if (!(reach > 0.0f)) reach = kShortestWallTest;
    // A camera 20 away with Length 15 and ColliderOffset 1 is tested over 16.
    reach = std::min(reach, Length);
    platform::RaycastHit hit;
    const auto& physics = Service<platform::PhysicsWorld>();
    if (physics.Raycast(aim, -transform().forward(), hit, reach + ColliderOffset)) {
      const platform::GameObject& wall = hit.collider->gameObject();
      // A target being filmed must not push the camera in, so objects with a receiver don't count
      // as walls.
      if (&wall != &gameObject() && wall.layer() != IgnoreCameraLayer &&
          !wall.GetComponent<AS_BulletHiter>()) {
        lengthCast = hit.distance;
        onWallCollision = true;
      }
    }
    TestFloor();
  }
  if (!CollisionEnabled) onWallCollision = false;
}

void AS_ActionCamera::TestFloor() {
  platform::RaycastHit hit;
  const auto& physics = Service<platform::PhysicsWorld>();
  if (!physics.Raycast(transform().position(), Vector3::Down(), hit, kFloorClearance)) return;
  const platform::GameObject& floor = hit.collider->gameObject();
  if (&floor == &gameObject() || floor.layer() == IgnoreCameraLayer) return;
  // Moves the goal, not the rig: a floor at height 2 gives a goal height of 3, which Place then
  // approaches.
  cameraPosition.y = hit.point.y + kFloorClearance;
}

}  // namespace bulletcam
