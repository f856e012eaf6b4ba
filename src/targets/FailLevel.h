#pragma once

#include "play/Ui_Manager.h"

namespace targets {

/// The level flow controller's failure; without a controller in the scene
/// the level cannot fail, and that is logged. The controller, or null.
play::Ui_Manager* FailLevel();

}  // namespace targets
