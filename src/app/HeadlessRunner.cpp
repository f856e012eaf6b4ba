#include "app/HeadlessRunner.h"

#include <fmt/format.h>

#include <charconv>

#include "platform/DataFolder.h"
#include "platform/Engine.h"
#include "platform/InputScript.h"
#include "platform/InputScriptPlayer.h"
#include "platform/Log.h"
#include "platform/StreamingAssets.h"

namespace app {

namespace {

// Without a limit the run still ends: a demo that never quits must not hang CI.
constexpr double kDefaultSeconds = 120;

std::optional<int> SceneIndex(const std::string& scene, const platform::SceneList& scenes) {
  if (scene.empty()) return 0;
  int index = 0;
  const auto [end, error] = std::from_chars(scene.data(), scene.data() + scene.size(), index);
  if (error == std::errc() && end == scene.data() + scene.size()) return index;
  return scenes.IndexOf(scene);
}

// The script, or nullopt with its faults logged; no script asked for gives an empty one.
std::optional<platform::InputScript> LoadScript(const HeadlessOptions& options) {
  if (!options.inputScript) return platform::InputScript();
  std::vector<std::string> errors;
  std::optional<platform::InputScript> script =
      platform::InputScript::Load(*options.inputScript, &errors);
  if (!script) {
    platform::Log::Write(fmt::format("Input script '{}' refused:", options.inputScript->string()));
    for (const std::string& error : errors) platform::Log::Write("  " + error);
  }
  return script;
}

}  // namespace

int HeadlessRunner::Run(const HeadlessOptions& options, platform::SceneList scenes) {
  const std::optional<int> start = SceneIndex(options.scene, scenes);
  if (!start || *start < 0 || *start >= scenes.size()) {
    platform::Log::Write(fmt::format("No scene '{}' in the build list", options.scene));
    return 2;
  }
  std::optional<platform::InputScript> script = LoadScript(options);
  if (!script) return 2;
  platform::EngineSettings settings;
  settings.scenes = std::move(scenes);
  settings.dataFolder = platform::DataFolder::Resolve(options.dataFolder);
  settings.streamingAssetsFolder =
      platform::StreamingAssets::Resolve(options.streamingAssetsFolder);
  settings.seed = options.seed;
  platform::Engine engine(std::move(settings));
  engine.urlOpener().SetRecordOnly(true);  // a headless run opens nothing
  if (options.inputScript) {
    engine.input().AddFeeder(
        platform::InputScriptPlayer(std::move(*script), [&engine] { engine.Quit(); }));
  }
  engine.LoadSceneNow(*start);

  const double limit = options.seconds.value_or(options.frames ? 0 : kDefaultSeconds);
  std::int64_t frame = 0;
  while (!engine.quitRequested()) {
    if (options.frames && frame >= *options.frames) break;
    if (limit > 0 && engine.time().realtimeAsDouble() + 1e-9 >= limit) break;
    engine.RunFrame(options.frameSeconds);
    ++frame;
  }
  engine.Shutdown();
  platform::Log::Write(fmt::format("Headless run ended after {} frames, {:.2f} s", frame,
                                   engine.time().realtimeAsDouble()));
  return 0;
}

}  // namespace app
