#pragma once

#include <string>

#include "bulletcam/AS_BulletHiter.h"
#include "platform/base/Vector3.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "scenes/FigurePart.h"

namespace scenes {

/// A dog carrying a bag in its mouth. Its stop zone halts what is tagged
/// "Car", so the dog carries that tag too.
///
///   <name> (CharacterController, NavMeshAgent, receiver) -- BagInMouth
struct DogPart {
  static constexpr platform::Vector3 kSize{0.3f, 0.6f, 0.9f};
  static constexpr float kSpeed = 6.0f;

  platform::GameObject* root = nullptr;
  platform::NavMeshAgent* agent = nullptr;
  bulletcam::AS_BulletHiter* receiver = nullptr;
  platform::GameObject* bagInMouth = nullptr;
};

/// Builds a dog standing at `ground`, facing +z, its bag in its mouth.
DogPart BuildDogPart(platform::Scene& scene, std::string name, platform::Vector3 ground,
                     const AddReceiver& addReceiver = {});

}  // namespace scenes
