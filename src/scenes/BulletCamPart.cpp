#include "scenes/BulletCamPart.h"

#include "platform/animation/Animator.h"
#include "platform/audio/AudioListener.h"
#include "platform/physics/Rigidbody.h"

namespace scenes {

namespace {

using platform::GameObject;
using platform::Scene;

// Above the rifle's cameras, so that while it films it is what shows.
constexpr float kActionCameraDepth = 10.0f;

GameObject& Seat(Scene& scene, std::string name, GameObject& bullet, platform::Vector3 at) {
  GameObject& seat = scene.CreateObject(std::move(name), &bullet.transform());
  seat.transform().SetLocalPosition(at);
  return seat;
}

void BuildBullet(Scene& scene, GameObject& bullet, const BulletCamSettings& settings,
                 BulletCamPart& part) {
  part.flight = bullet.GetComponent<bulletcam::AS_Bullet>();
  bullet.AddComponent<platform::Rigidbody>().SetUseGravity(false);
  part.probes = &bullet.AddComponent<bulletcam::bulletRayHit>();
  // The first two children are the parts the camera show animates, in this order.
  for (const char* animated : {"Casing", "Tracer"}) {
    Seat(scene, animated, bullet, {}).AddComponent<platform::Animator>().SetEnabled(false);
  }
  Seat(scene, "point", bullet, {0.0f, 0.05f, -0.4f});
  Seat(scene, "point2", bullet, {0.0f, 0.15f, -1.0f});
  Seat(scene, "Behind", bullet, {0.0f, 0.3f, -2.0f});
  if (settings.withBehind2) Seat(scene, "Behind2", bullet, {0.0f, 0.6f, -3.0f});
}

void BuildActionCamera(Scene& scene, const BulletCamSettings& settings, BulletCamPart& part) {
  GameObject& rig = scene.CreateObject("ActionCamera");
  part.actionView = &rig.AddComponent<platform::Camera>();
  part.actionView->SetDepth(kActionCameraDepth);
  part.actionView->SetEnabled(false);
  rig.AddComponent<platform::AudioListener>().SetEnabled(false);
  part.actionCamera = &rig.AddComponent<bulletcam::AS_ActionCamera>();
  part.actionCamera->HaveAnotherTimeSytem = settings.leaveTimeToManager;
  if (settings.withPreset) {
    part.follower = &rig.AddComponent<bulletcam::BulletFollower>();
    part.actionCamera->ActionPresets.emplace_back(part.follower);
  }
}

void BuildSights(Scene& scene, RiflePart& rifle, BulletCamPart& part) {
  part.bodyLabel = &scene.CreateObject("BodyDetection").AddComponent<platform::Text>();
  part.bodyLabel->gameObject().SetActive(false);
  part.aim = &rifle.view->gameObject().AddComponent<bulletcam::camRAy>();
  part.aim->simpleAim = rifle.aimMark;
  part.aim->BodyDetectiontext = part.bodyLabel;
  GameObject& followCam = rifle.followCam->gameObject();
  part.chase = &followCam.AddComponent<bulletcam::SmoothFollow1>();
  part.chase->SetEnabled(false);
  part.chaseBehind = &followCam.AddComponent<bulletcam::SmoothFollow2>();
  part.chaseBehind->SetEnabled(false);
}

}  // namespace

BulletCamPart BuildBulletCamPart(Scene& scene, RiflePart& rifle,
                                 const BulletCamSettings& settings) {
  BulletCamPart part;
  if (!rifle.timeManager) {
    rifle.timeManager = &scene.CreateObject("TimeManager").AddComponent<core::TimeManager>();
    rifle.gun->time = rifle.timeManager;
  }
  BuildBullet(scene, *rifle.bulletTemplate, settings, part);
  BuildActionCamera(scene, settings, part);
  BuildSights(scene, rifle, part);
  part.detector = &scene.CreateObject("BulletDetector").AddComponent<bulletcam::bulletDetector>();
  part.detector->time = rifle.timeManager;
  if (part.follower) part.detector->ActionPresets = part.follower;
  return part;
}

}  // namespace scenes
