#pragma once

#include "platform/scene/Component.h"
#include "targets/GoalWalk.h"

namespace targets {

/// A runner's route: its goal, walked to once the runner is set off.
class Nav_Move : public platform::Cloneable<Nav_Move, GoalWalk> {};

}  // namespace targets
