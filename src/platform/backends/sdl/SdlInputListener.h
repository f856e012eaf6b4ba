#pragma once

#include "platform/backends/sdl/SdlInput.h"
#include "platform/backends/sdl/WindowEventListener.h"

namespace platform {

/// Hands every window event to the SDL input mapping.
class SdlInputListener : public WindowEventListener {
 public:
  SdlInputListener(Input& input, const Screen& screen) : input_(input, screen) {}
  void OnEvent(const SdlEvent& event) override;

 private:
  SdlInput input_;
};

}  // namespace platform
