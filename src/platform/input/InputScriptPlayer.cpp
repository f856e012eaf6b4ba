#include "platform/input/InputScriptPlayer.h"

#include <utility>

#include <fmt/format.h>

#include "platform/base/Log.h"
#include "platform/input/Input.h"
#include "platform/scene/Time.h"

namespace platform {

namespace {
// Real time sums frame deltas in doubles; a command due at 1.0 must not wait
// a frame because sixty 1/60 s steps came to 0.99999999.
constexpr double kDueSlack = 1e-9;
}  // namespace

InputScriptPlayer::InputScriptPlayer(InputScript script, std::function<void()> onQuit,
                                     ScreenshotTaker onScreenshot)
    : script_(std::make_shared<const InputScript>(std::move(script))),
      onQuit_(std::move(onQuit)),
      onScreenshot_(std::move(onScreenshot)) {
}

void InputScriptPlayer::operator()(Input& input, const Time& time) {
  std::vector<Touch> touches;
  for (Touch& touch : std::exchange(tapsToLift_, {})) {
    touch.phase = TouchPhase::Ended;
    touches.push_back(touch);
    input.SetMouseButton(0, false);
  }
  const std::vector<InputCommand>& commands = script_->commands();
  const double now = time.realtimeAsDouble() + kDueSlack;
  for (; next_ < commands.size() && commands[next_].time <= now; ++next_) {
    Apply(commands[next_], input, touches);
  }
  // Without news the input rests the fingers it has and drops lifted ones.
  if (!touches.empty()) input.SetTouches(std::move(touches));
}

void InputScriptPlayer::Apply(const InputCommand& command, Input& input,
                              std::vector<Touch>& touches) {
  using Action = InputCommand::Action;
  switch (command.action) {
    case Action::Press:
    case Action::Release:
      input.SetButton(command.name, command.action == Action::Press);
      break;
    case Action::Axis:
      input.SetAxis(command.name, command.value);
      break;
    case Action::Move:
      input.AddAxisMotion(command.name, command.value);
      break;
    case Action::KeyDown:
    case Action::KeyUp:
      input.SetKey(command.name, command.action == Action::KeyDown);
      break;
    case Action::Tap:
      Tap({command.point.x, command.point.y}, input, touches);
      break;
    case Action::Look:
      input.SetLookTarget(command.point);
      break;
    case Action::ClearLook:
      input.SetLookTarget(std::nullopt);
      break;
    case Action::Screenshot:
      Screenshot(command.name);
      break;
    case Action::Quit:
      if (onQuit_) onQuit_();
      break;
  }
}

void InputScriptPlayer::Screenshot(const std::string& file) {
  if (onScreenshot_) {
    onScreenshot_(file);
  } else if (!std::exchange(toldNoPictures_, true)) {
    Log::Write(fmt::format(
        "Input script: screenshot '{}' skipped, as are any later ones: this run draws nothing",
        file));
  }
}

void InputScriptPlayer::Tap(Vector2 pixel, Input& input, std::vector<Touch>& touches) {
  const Touch touch{nextFingerId_++, pixel, {}, TouchPhase::Began};
  touches.push_back(touch);
  tapsToLift_.push_back(touch);
  input.SetMousePosition(pixel);
  input.SetMouseButton(0, true);
}

}  // namespace platform
