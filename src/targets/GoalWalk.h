#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"

namespace targets {

/// Sends its object's navigation agent to where `goal` stands when it
/// starts. A scene that leaves it disabled starts the walk by enabling it;
/// enabling it again later sends nothing, and the goal is not tracked.
class GoalWalk : public platform::Component {
 public:
  platform::Ref<platform::Transform> goal;

 protected:
  GoalWalk() = default;
  GoalWalk(const GoalWalk&) = default;

 private:
  void Start() override;
};

}  // namespace targets
