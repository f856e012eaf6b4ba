#pragma once

#include "platform/scene/Component.h"
#include "targets/GoalWalk.h"

namespace targets {

/// Walks a figure to its goal once it starts.
class MoveTo : public platform::Cloneable<MoveTo, GoalWalk> {};

}  // namespace targets
