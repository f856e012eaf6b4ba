#pragma once

#include <optional>

#include "platform/Bitmap.h"

namespace platform {

class Engine;

/// What puts a frame on screen: the window sets one; headless runs have none.
class Presenter {
 public:
  virtual ~Presenter() = default;
  /// Draws the frame: every enabled camera by depth, the canvases, then the
  /// overlay labels recorded by this frame's OnGUI hooks.
  virtual void Present(Engine& engine) = 0;
  /// The last presented frame, rows top to bottom, before it is swapped to the
  /// screen; nothing from a presenter that cannot read its pixels back.
  virtual std::optional<Bitmap> Capture(int width, int height) const = 0;
};

}  // namespace platform
