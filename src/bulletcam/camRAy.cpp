#include "bulletcam/camRAy.h"

#include "bulletcam/AS_BulletHiter.h"
#include "bulletcam/follow.h"
#include "platform/base/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "weapon/Gun.h"

namespace bulletcam {

namespace {

// The shot sets the follow mode from the mark; while its bullet flies only
// the bullet's probes and presets may change it.
bool BulletInFlight() {
  const weapon::Gun* gun = weapon::Gun::instance.Get();
  return gun && gun->bullet;
}

}  // namespace

void camRAy::FirstDetected(AS_Bullet& bullet, AS_BulletHiter& receiver, platform::Vector3 point) {
  platform::Log::Write("FirstDetected");
  AS_ActionPreset::FirstDetected(bullet, receiver, point);
}

void camRAy::Update() {
  platform::RaycastHit hit;
  if (!Service<platform::PhysicsWorld>().Raycast(transform().position(), transform().forward(), hit,
                                                 kAimReach, ignoreWalkThru))
    return;
  const platform::GameObject& object = hit.collider->gameObject();
  if (!object.GetComponent<AS_BulletHiter>()) {
    MarkObstacle();
    return;
  }
  if (simpleAim) simpleAim->color = platform::Color::Green();
  if (object.CompareTag("Head")) {
    MarkBodyPart("HEAD");
  } else if (object.CompareTag("Body")) {
    MarkBodyPart("BODY");
  }
}

void camRAy::MarkBodyPart(const char* label) {
  if (!BulletInFlight()) follow::followChk = true;
  if (!BodyDetectiontext) return;
  BodyDetectiontext->gameObject().SetActive(true);
  BodyDetectiontext->text = label;
}

void camRAy::MarkObstacle() {
  if (simpleAim) simpleAim->color = platform::Color::Red();
  if (!BodyDetectiontext) return;
  // The text is set but not shown.
  BodyDetectiontext->text = "hurdles";
  BodyDetectiontext->gameObject().SetActive(false);
}

}  // namespace bulletcam
