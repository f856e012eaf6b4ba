#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "platform/input/InputScriptPlayer.h"
#include "platform/internal/EngineSide.h"
#include "platform/scene/Time.h"

using platform::InputCommand;
using platform::InputScript;

namespace {

constexpr int kPlayedFrames = 64;

// Whatever parses must be in order and in range; every refusal must say why.
void CheckParsed(const InputScript& script) {
  double last = 0;
  for (const InputCommand& command : script.commands()) {
    if (!std::isfinite(command.time) || command.time < last) std::abort();
    if (command.name.size() > InputScript::kMaxNameBytes) std::abort();
    last = command.time;
  }
}

// Plays the whole script over a few long frames, as the engine would.
void Play(const InputScript& script) {
  const double end = script.commands().empty() ? 0 : script.commands().back().time;
  platform::Time time;
  platform::Input input;
  bool quit = false;
  input.AddFeeder(platform::InputScriptPlayer(script, [&quit] { quit = true; }));
  for (int frame = 0; frame < kPlayedFrames; ++frame) {
    time.BeginFrame(end / (kPlayedFrames - 2) + 1e-3, platform::EngineSide{});
    input.Sample(time, platform::EngineSide{});
  }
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
