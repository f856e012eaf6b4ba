#pragma once

#include "platform/scene/Component.h"

namespace bulletcam {

/// The bullet component of a bullet object, disabled in the bullet template:
/// the rifle enables it to start the flight. Its flight and hits are built
/// with the bullet's own subsystem.
class AS_Bullet : public platform::Cloneable<AS_Bullet> {};

}  // namespace bulletcam
