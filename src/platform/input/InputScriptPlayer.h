#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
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
/// A screenshot command hands its file to `onScreenshot`, which takes the picture
/// once the frame is drawn; a run that draws nothing passes none, and the first
/// such command says once in the log that there will be no pictures.
class InputScriptPlayer {
 public:
  using ScreenshotTaker = std::function<void(const std::string& file)>;

  InputScriptPlayer(InputScript script, std::function<void()> onQuit,
                    ScreenshotTaker onScreenshot = {});

  /// The feeder call.
  void operator()(Input& input, const Time& time);

 private:
  void Apply(const InputCommand& command, Input& input, std::vector<Touch>& touches);
  void Tap(Vector2 pixel, Input& input, std::vector<Touch>& touches);
  void Screenshot(const std::string& file);

  // Shared, so that copying the feeder into the input stays cheap.
  std::shared_ptr<const InputScript> script_;
  std::function<void()> onQuit_;
  ScreenshotTaker onScreenshot_;
  bool toldNoPictures_ = false;
  std::size_t next_ = 0;
  std::vector<Touch> tapsToLift_;  // pressed on the frame before
  int nextFingerId_ = 0;
};

}  // namespace platform
