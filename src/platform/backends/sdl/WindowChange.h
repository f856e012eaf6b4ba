#pragma once

namespace platform {

/// A change to the window itself that the loop answers, read off the pumped events.
struct WindowChange {
  enum class Kind { CloseRequested, FocusGained, FocusLost, Resized, FullscreenToggleRequested };
  Kind kind;
  /// The drawable size in pixels after a resize; 0 for the other kinds.
  int width = 0;
  int height = 0;
};

}  // namespace platform
