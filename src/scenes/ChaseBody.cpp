#include "scenes/ChaseBody.h"

#include <algorithm>

#include "platform/physics/CharacterController.h"

namespace scenes {

ChaseBody BuildChaseBody(platform::Scene& scene, std::string name, platform::Vector3 ground,
                         platform::Vector3 size, const AddReceiver& addReceiver) {
  ChaseBody body;
  body.root = &scene.CreateObject(std::move(name));
  body.root->SetTag("Car");
  body.root->transform().SetPosition(ground);
  // A controller's capsule meets trigger zones without a body and, unlike a
  // kinematic body, is never baked into the navigation mesh it drives on.
  auto& capsule = body.root->AddComponent<platform::CharacterController>();
  capsule.SetRadius(size.x / 2);
  capsule.SetHeight(std::max(size.y, size.x));
  capsule.SetCenter({0.0f, std::max(size.y, size.x) / 2, 0.0f});
  body.agent = &body.root->AddComponent<platform::NavMeshAgent>();
  body.agent->radius = size.x / 2;
  body.agent->height = size.y;
  body.receiver = addReceiver ? &addReceiver(*body.root)
                              : &body.root->AddComponent<bulletcam::AS_BulletHiter>();
  return body;
}

}  // namespace scenes
