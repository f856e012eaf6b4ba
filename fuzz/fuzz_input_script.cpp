#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/Input.h"
#include "platform/input/InputNames.h"
#include "platform/input/InputScript.h"
#include "platform/input/InputScriptPlayer.h"
#include "platform/internal/EngineSide.h"
#include "platform/scene/Time.h"

using platform::InputCommand;
using platform::InputScript;

namespace {

constexpr int kPlayedFrames = 64;

using Action = InputCommand::Action;

// A name the command may carry: one the input sources know, or a PNG file.
bool NameFits(const InputCommand& command) {
  switch (command.action) {
    case Action::Press:
    case Action::Release:
      return platform::InputNames::IsButton(command.name);
    case Action::Axis:
    case Action::Move:
      return platform::InputNames::IsAxis(command.name);
    case Action::KeyDown:
    case Action::KeyUp:
      return platform::InputNames::IsKey(command.name);
    case Action::Screenshot:
      return command.name.size() <= InputScript::kMaxPathBytes && command.name.size() > 4;
    default:
      return command.name.empty();
  }
}

// Whatever parses must be in order and in range; every refusal must say why.
void CheckParsed(const InputScript& script) {
  double last = 0;
  for (const InputCommand& command : script.commands()) {
    if (!std::isfinite(command.time) || command.time < last) std::abort();
    if (!NameFits(command)) std::abort();
    last = command.time;
  }
}

// Plays the whole script over a few long frames, as the engine would.
void Play(const InputScript& script) {
  const double end = script.commands().empty() ? 0 : script.commands().back().time;
  platform::Time time;
  platform::Input input;
  bool quit = false;
  std::size_t shots = 0;
  input.AddFeeder(platform::InputScriptPlayer(script, [&quit] { quit = true; },
                                              [&shots](const std::string&) { ++shots; }));
  for (int frame = 0; frame < kPlayedFrames; ++frame) {
    time.BeginFrame(end / (kPlayedFrames - 2) + 1e-3, platform::EngineSide{});
    input.Sample(time, platform::EngineSide{});
  }
  // Every screenshot due is handed over, and nothing else.
  std::size_t due = 0;
  for (const InputCommand& command : script.commands()) due += command.action == Action::Screenshot;
  if (shots != due) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> errors;
  const auto script = InputScript::Parse(text, &errors);
  if (!script) {
    if (errors.empty() || errors.size() > InputScript::kMaxReportedErrors + 1) std::abort();
    return 0;
  }
  if (!errors.empty()) std::abort();
  CheckParsed(*script);
  Play(*script);
  return 0;
}
