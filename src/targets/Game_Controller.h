#pragma once

#include "platform/scene/Component.h"

namespace targets {

/// A placeholder the level scenes carry; it does nothing.
class Game_Controller : public platform::Cloneable<Game_Controller> {};

}  // namespace targets
