#pragma once

#include <cstdint>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

namespace targets {

/// What the hand-overs share: the player's view and controls are taken away,
/// a fixed scene camera takes over and the figure carrying it walks to the
/// goal of its disabled MoveTo.
class HandOver : public platform::Component {
 public:
  // Scene-set fields, in declaration order
  platform::Ref<platform::Animator> m_Animator;  // taken before the first frame
  platform::Ref<platform::GameObject> Player;
  platform::Ref<platform::GameObject> DummyCam;
  std::vector<platform::Ref<platform::GameObject>> hostage;
  std::int32_t slidervalint = 0;

 protected:
  HandOver() = default;
  HandOver(const HandOver&) = default;

  /// The hand-over's steps, whatever the objectives say.
  void TakeOver();
  /// Makes this component its class's live instance.
  virtual void Register() = 0;

 private:
  void Start() override;
};

}  // namespace targets
