#pragma once

namespace platform {

/// One event as the window's system delivered it. Its layout is known only
/// inside platform .cpp files (SdlEvent.h): game code never reads it.
struct SdlEvent;

/// Sees every event the window pumps, in the order they came (input, audio
/// devices). Register with Window::AddListener.
class WindowEventListener {
 public:
  virtual ~WindowEventListener() = default;
  virtual void OnEvent(const SdlEvent& event) = 0;
};

}  // namespace platform
