#include "scenes/DogPart.h"

#include "scenes/ChaseBody.h"

namespace scenes {

DogPart BuildDogPart(platform::Scene& scene, std::string name, platform::Vector3 ground,
                     const AddReceiver& addReceiver) {
  const ChaseBody body =
      BuildChaseBody(scene, std::move(name), ground, DogPart::kSize, addReceiver);
  body.agent->speed = DogPart::kSpeed;
  DogPart part{body.root, body.agent, body.receiver, nullptr};
  part.bagInMouth = &scene.CreateObject("BagInMouth", &part.root->transform());
  part.bagInMouth->transform().SetLocalPosition(
      {0.0f, DogPart::kSize.y * 0.8f, DogPart::kSize.z / 2});
  return part;
}

}  // namespace scenes
