#pragma once

#include <functional>
#include <string>

#include "bulletcam/AS_BulletHiter.h"
#include "platform/base/Vector3.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace scenes {

/// A standing figure a bullet can hit: a body and a head, each with a
/// collider and a hit receiver, tagged "Body" and "Head".
///
///   <name> -- Body (BoxCollider, receiver), Head (SphereCollider, receiver)
///
/// Every pointer is set by BuildFigurePart.
struct FigurePart {
  static constexpr float kHeadHeight = 1.65f;
  static constexpr float kHeadRadius = 0.13f;
  static constexpr float kBodyHeight = 0.75f;
  static constexpr platform::Vector3 kBodySize{0.5f, 1.5f, 0.3f};

  platform::GameObject* root = nullptr;
  platform::GameObject* body = nullptr;
  platform::GameObject* head = nullptr;
  bulletcam::AS_BulletHiter* bodyReceiver = nullptr;
  bulletcam::AS_BulletHiter* headReceiver = nullptr;
};

/// Puts the receiver class on a part; a plain receiver when empty.
using AddReceiver = std::function<bulletcam::AS_BulletHiter&(platform::GameObject&)>;

/// Builds a figure standing at `feet`, facing -z (towards a player at the origin looking +z).
FigurePart BuildFigurePart(platform::Scene& scene, std::string name, platform::Vector3 feet,
                           const AddReceiver& addReceiver = {});

}  // namespace scenes
