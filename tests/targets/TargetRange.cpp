#include "targets/TargetRange.h"

#include "platform/base/Quaternion.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Ref.h"

namespace testing_support {

using platform::GameObject;

TargetRange::TargetRange(int levelIndex)
    : level(levelIndex),
      bulletTemplate(level.test->activeScene().CreateTemplate("Bullet")),
      score(level.test->CreateObject("Score").AddComponent<targets::ScoreManager>()) {
  bulletTemplate.SetTag("Bullet");
  bulletTemplate.AddComponent<bulletcam::AS_Bullet>().SetEnabled(false);
  bulletTemplate.AddComponent<platform::Rigidbody>().SetUseGravity(false);
}

scenes::TargetFigurePart TargetRange::Figure(scenes::FigureKind kind, std::string name, float x) {
  return scenes::BuildTargetFigurePart(level.test->activeScene(), kind, std::move(name),
                                       {x, 0.0f, kFigureDepth});
}

void TargetRange::Shoot(float height, int damage, float x) {
  // The figures' colliders are in the physics world after a step.
  level.test.Frames(2);
  bulletTemplate.GetComponent<bulletcam::AS_Bullet>()->Damage = damage;
  GameObject& bullet =
      level.test->Instantiate(bulletTemplate, {x, height, 0.0f}, platform::Quaternion::Identity());
  platform::Ref<bulletcam::AS_Bullet> flight = bullet.GetComponent<bulletcam::AS_Bullet>();
  flight->SetEnabled(true);
  for (int frame = 0; flight && frame < 600; ++frame) level.test.Frames(1);
}

}  // namespace testing_support
