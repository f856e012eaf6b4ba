#pragma once

// Platform-internal: only platform .cpp files (the window, the tests of the
// platform) include this, since it brings in SDL.

#include <SDL.h>

#include "platform/backends/sdl/SdlInput.h"

namespace platform {

/// The window's way into SdlInput.
class SdlInputEvents {
 public:
  /// Takes one event the window pumped; events of no interest to input are ignored.
  static void Handle(SdlInput& input, const SDL_Event& event);
};

}  // namespace platform
