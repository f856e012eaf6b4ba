#include "scenes/FigurePart.h"

#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"

namespace scenes {

namespace {

bulletcam::AS_BulletHiter& Receiver(platform::GameObject& part, const AddReceiver& addReceiver) {
  return addReceiver ? addReceiver(part) : part.AddComponent<bulletcam::AS_BulletHiter>();
}

}  // namespace

FigurePart BuildFigurePart(platform::Scene& scene, std::string name, platform::Vector3 feet,
                           const AddReceiver& addReceiver) {
  FigurePart part;
  part.root = &scene.CreateObject(std::move(name));
  part.root->transform().SetPosition(feet);
  part.root->transform().SetEulerAngles({0.0f, 180.0f, 0.0f});

  part.body = &scene.CreateObject("Body", &part.root->transform());
  part.body->SetTag("Body");
  part.body->transform().SetLocalPosition({0.0f, FigurePart::kBodyHeight, 0.0f});
  part.body->AddComponent<platform::BoxCollider>().SetSize(FigurePart::kBodySize);
  part.bodyReceiver = &Receiver(*part.body, addReceiver);

  part.head = &scene.CreateObject("Head", &part.root->transform());
  part.head->SetTag("Head");
  part.head->transform().SetLocalPosition({0.0f, FigurePart::kHeadHeight, 0.0f});
  part.head->AddComponent<platform::SphereCollider>().SetRadius(FigurePart::kHeadRadius);
  part.headReceiver = &Receiver(*part.head, addReceiver);
  return part;
}

}  // namespace scenes
