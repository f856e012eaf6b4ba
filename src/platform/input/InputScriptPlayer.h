#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "platform/input/InputScript.h"
#include "platform/input/Touch.h"

namespace platform {

class Input;
class Time;

/// Plays an input script as an Input::Feeder: at each input step it applies
/// every command whose time the engine's real time has reached, so a command
/// takes effect on the first frame that ends at or after its time.
///   engine.input().AddFeeder(InputScriptPlayer(script, [&] { engine.Quit(); }));
class InputScriptPlayer {
 public:
  InputScriptPlayer(InputScript script, std::function<void()> onQuit);

  /// The feeder call.
  void operator()(Input& input, const Time& time);

 private:
  void Apply(const InputCommand& command, Input& input, std::vector<Touch>& touches);
  void Tap(Vector2 pixel, Input& input, std::vector<Touch>& touches);

  // Shared, so that copying the feeder into the input stays cheap.
  std::shared_ptr<const InputScript> script_;
  std::function<void()> onQuit_;
  std::size_t next_ = 0;
  std::vector<Touch> tapsToLift_;  // pressed on the frame before
  int nextFingerId_ = 0;
};

}  // namespace platform
