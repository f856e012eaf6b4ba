#pragma once

#include <optional>

#include "platform/base/Bitmap.h"

namespace platform {

class Drawables;
class EventSystem;
class Overlay;
class Screen;

/// What a presenter draws from: the scene's drawables, the canvases (through the
/// event system, which keeps them in draw order) and this frame's overlay labels.
struct PresentFrame {
  Drawables& drawables;
  const Screen& screen;
  const EventSystem& eventSystem;
  const Overlay& overlay;
};

/// What puts a frame on screen: the window sets one; headless runs have none.
class Presenter {
 public:
  virtual ~Presenter() = default;
  /// Draws the frame: every enabled camera by depth, the canvases, then the
  /// overlay labels recorded by this frame's OnGUI hooks.
  virtual void Present(const PresentFrame& frame) = 0;
  /// The last presented frame, rows top to bottom, before it is swapped to the
  /// screen; nothing from a presenter that cannot read its pixels back.
  virtual std::optional<Bitmap> Capture(int width, int height) const = 0;
};

}  // namespace platform
