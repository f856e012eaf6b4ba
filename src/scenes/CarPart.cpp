#include "scenes/CarPart.h"

#include "scenes/ChaseBody.h"

namespace scenes {

CarPart BuildCarPart(platform::Scene& scene, std::string name, platform::Vector3 ground,
                     const AddReceiver& addReceiver) {
  const ChaseBody body =
      BuildChaseBody(scene, std::move(name), ground, CarPart::kSize, addReceiver);
  body.agent->speed = CarPart::kSpeed;
  return {body.root, body.agent, body.receiver};
}

}  // namespace scenes
