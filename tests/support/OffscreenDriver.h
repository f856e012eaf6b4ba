#pragma once

#include <SDL.h>

#include <string_view>

namespace testing_support {

/// Whether this SDL can open windows on its offscreen (EGL) driver, display or not.
inline bool OffscreenDriverBuiltIn() {
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
    if (std::string_view(SDL_GetVideoDriver(i)) == "offscreen") return true;
  }
  return false;
}

}  // namespace testing_support
