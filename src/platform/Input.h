#pragma once

namespace platform {

class Time;

/// Named axes and buttons, keys and touches, fed by the window, on-screen
/// controls or a script.
class Input {
 public:
  /// Takes in what arrived since the last frame.
  void Sample(const Time& time);
};

}  // namespace platform
