#pragma once

#include <string>

#include "platform/base/Vector3.h"

namespace platform {

/// One step of an input script, due when real time since start reaches `time`.
struct InputCommand {
  enum class Action {
    Press,      // button `name` down
    Release,    // button `name` up
    Axis,       // held axis `name` set to `value`
    Move,       // `value` added to axis `name` for one frame
    KeyDown,    // key `name`
    KeyUp,      // key `name`
    Tap,        // a touch and a left click at pixel (point.x, point.y), lifted a frame later
    Look,       // look target set to `point`
    ClearLook,  // look target cleared
    Screenshot, // a picture of this frame written to the file `name`
    Quit,       // the run ends
  };

  double time = 0;
  Action action = Action::Quit;
  std::string name;
  float value = 0;
  Vector3 point;
};

}  // namespace platform
