#pragma once

#include "platform/physics/Collider.h"
#include "platform/scene/Component.h"

namespace scenes {

/// The "Fail" zone at the end of a runner's route: a runner (tag "MainTarget") that gets
/// in has got away, and the level is lost with the runner's message. The runner walks to
/// the end of its route and stops there, so it is its entry, not a leave, that counts.
class EscapeZone : public platform::Cloneable<EscapeZone> {
 private:
  void OnTriggerEnter(platform::Collider& other) override;
};

}  // namespace scenes
