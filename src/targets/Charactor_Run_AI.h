#pragma once

#include <string_view>

#include "platform/animation/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace targets {

/// A runner: waits until the player (tag "Player") comes near, then runs
/// its route; the level is lost when it leaves its bounding zone (tag
/// "Fail"). A runner shot inside the zone is switched off there, and its
/// collider sends no leave: that is no escape.
class Charactor_Run_AI : public platform::Cloneable<Charactor_Run_AI> {
 public:
  static constexpr std::string_view kEscapeText = "Target Got away\u2026";

  /// The runner's animator, taken when it starts.
  platform::Ref<platform::Animator> _charactor;

  const platform::ComponentOperations& Operations() const override;
  /// Sets the animator's "Walk"; for scene and animation events.
  void Walking();

 private:
  void Start() override;
  void OnTriggerEnter(platform::Collider& other) override;
  void OnTriggerExit(platform::Collider& other) override;
  void SetAnimatorBool(std::string_view name);
};

}  // namespace targets
