#pragma once

#include "platform/physics/Collider.h"
#include "platform/scene/Component.h"

namespace targets {

/// A zone an enemy must not reach: the level is lost when one (tag "Enemy") enters.
class LevelFail : public platform::Cloneable<LevelFail> {
 private:
  void OnTriggerEnter(platform::Collider& other) override;
};

}  // namespace targets
