#pragma once

#include "app/WindowRunner.h"

namespace app {

/// The window's real parts: the OpenGL renderer, SDL input and SDL sound.
class GameWindowParts {
 public:
  static WindowParts Make();
};

}  // namespace app
