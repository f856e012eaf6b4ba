#pragma once

namespace platform {

class Engine;

/// What puts a frame on screen: the window sets one; headless runs have none.
class Presenter {
 public:
  virtual ~Presenter() = default;
  /// Draws the frame: every enabled camera by depth, the canvases, then the
  /// overlay labels recorded by this frame's OnGUI hooks.
  virtual void Present(Engine& engine) = 0;
};

}  // namespace platform
