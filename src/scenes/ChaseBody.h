#pragma once

#include <string>

#include "bulletcam/AS_BulletHiter.h"
#include "platform/base/Vector3.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "scenes/FigurePart.h"

namespace scenes {

/// What a car and a dog share: an object tagged "Car" with an upright
/// capsule a bullet can hit (its receiver) and the chase's trigger zones
/// see, and the navigation agent that moves it.
struct ChaseBody {
  platform::GameObject* root = nullptr;
  platform::NavMeshAgent* agent = nullptr;
  bulletcam::AS_BulletHiter* receiver = nullptr;
};

/// Standing at `ground`, facing +z; the capsule is as wide as `size` and at
/// least as tall, resting on the ground.
ChaseBody BuildChaseBody(platform::Scene& scene, std::string name, platform::Vector3 ground,
                         platform::Vector3 size, const AddReceiver& addReceiver);

}  // namespace scenes
