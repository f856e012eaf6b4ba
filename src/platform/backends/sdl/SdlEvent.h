#pragma once

// Platform-internal: only platform .cpp files include this, so that SDL stays
// out of every header the game sees.

#include <SDL.h>

#include "platform/backends/sdl/WindowEventListener.h"

namespace platform {

struct SdlEvent {
  SDL_Event sdl;
};

}  // namespace platform
