/*
 * Stores what a bullet reports in the scene's action camera, where the rig and derived presets can
 * read it. A receiver seen sets Detected and the root to look at, an impact sets HitTarget and the
 * point, and both are skipped unless Initialize has found the camera and the detector.
 */
#include "bulletcam/AS_ActionPreset.h"

#include "bulletcam/AS_ActionCamera.h"
#include "bulletcam/AS_BulletHiter.h"
#include "bulletcam/bulletDetector.h"
#include "platform/scene/World.h"

namespace bulletcam {

void AS_ActionPreset::Start() {
  Initialize();
}

void AS_ActionPreset::Initialize() {
  ActionCam = world().FindObjectOfType<AS_ActionCamera>();
  cam = world().FindObjectOfType<bulletDetector>();
}

void AS_ActionPreset::Shoot(platform::GameObject& /*bullet*/) {
}

void AS_ActionPreset::FirstDetected(AS_Bullet& /*bullet*/, AS_BulletHiter& receiver,
                                    platform::Vector3 /*point*/) {
  NoteDetected(receiver);
}

void AS_ActionPreset::TargetDetected(AS_Bullet& /*bullet*/, AS_BulletHiter& receiver,
                                     platform::Vector3 /*point*/) {
  NoteDetected(receiver);
}

void AS_ActionPreset::TargetHited(AS_Bullet& /*bullet*/, AS_BulletHiter& /*receiver*/,
                                  platform::Vector3 point) {
  if (!cam || !ActionCam) return;
  ActionCam->HitTarget = true;
  ActionCam->PositionHit = point;
}

void AS_ActionPreset::OnBulletDestroy() {
  // After an impact, HitTarget keeps the action running until its own time is up. Otherwise
  // ClearTarget ends it now and the time scale eases back to 1.
  if (!ActionCam || ActionCam->HitTarget) return;
  ActionCam->ClearTarget();
  ActionCam->timeSetByASK = true;
  ActionCam->timeScaleTarget = 1.0f;
}

void AS_ActionPreset::NoteDetected(const AS_BulletHiter& receiver) {
  if (!cam || !ActionCam) return;
  ActionCam->Detected = true;
  ActionCam->ObjectLookAtRoot = receiver.RootObject;
}

}  // namespace bulletcam
