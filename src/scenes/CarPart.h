#pragma once

#include <string>

#include "bulletcam/AS_BulletHiter.h"
#include "platform/base/Vector3.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "scenes/FigurePart.h"

namespace scenes {

/// A vehicle of a chase, tagged "Car" so that stop zones halt it, driven by
/// its navigation agent.
///
///   <name> (CharacterController, NavMeshAgent, receiver)
struct CarPart {
  static constexpr platform::Vector3 kSize{1.8f, 1.4f, 4.2f};
  static constexpr float kSpeed = 8.0f;

  platform::GameObject* root = nullptr;
  platform::NavMeshAgent* agent = nullptr;
  bulletcam::AS_BulletHiter* receiver = nullptr;
};

/// Builds a car standing at `ground`, facing +z.
CarPart BuildCarPart(platform::Scene& scene, std::string name, platform::Vector3 ground,
                     const AddReceiver& addReceiver = {});

}  // namespace scenes
