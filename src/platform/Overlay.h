#pragma once

namespace platform {

/// The immediate-mode overlay: labels drawn from OnGUI hooks, each frame anew.
class Overlay {
 public:
  void BeginFrame();
};

}  // namespace platform
