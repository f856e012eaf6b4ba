#include "app/HeadlessRunner.h"

#include <fmt/format.h>
#include <string.h>

#include <iostream>
#include <memory>

#include "app/Autoplayer.h"
#include "app/DefaultFiles.h"
#include "app/EngineStart.h"
#include "app/StopSignals.h"
#include "platform/base/Log.h"
#include "platform/engine/Engine.h"
#include "platform/input/InputScriptPlayer.h"

namespace app {

namespace {

// Without a limit the run still ends: a demo that never quits must not hang CI.
constexpr double kDefaultSeconds = 120;

}  // namespace

int HeadlessRunner::Run(const HeadlessOptions& options, platform::SceneList scenes) {
  const StopSignals stopSignals;
  const std::optional<int> start = EngineStart::SceneIndex(options.scene, scenes);
  if (!start) return 2;
  std::optional<platform::InputScript> script = EngineStart::LoadInputScript(options.inputScript);
  if (!script) return 2;
  platform::Engine engine(EngineStart::Settings(std::move(scenes), options.seed, options.dataFolder,
                                                options.streamingAssetsFolder));
  if (!EngineStart::HoldsDataFolder(engine)) return EngineStart::kDataFolderInUse;
  DefaultFiles::Seed(engine);
  engine.urlOpener().SetRecordOnly(true);  // a headless run opens nothing
  if (options.inputScript) {
    // No screenshot taker: nothing is drawn headless, which the player says once.
    engine.input().AddFeeder(
        platform::InputScriptPlayer(std::move(*script), [&engine] { engine.Quit(); }));
  }
  const std::shared_ptr<Autoplayer> autoplayer =
      options.autoplay ? Autoplayer::Attach(engine, *options.autoplay, std::cout) : nullptr;
  engine.LoadSceneNow(*start);

  // The autoplayer ends its own run, each level within its own time.
  const double limit = options.seconds.value_or(options.frames || autoplayer ? 0 : kDefaultSeconds);
  std::int64_t frame = 0;
  int stoppedBy = 0;
  while (!engine.quitRequested()) {
    if ((stoppedBy = stopSignals.received())) {
      platform::Log::Write(fmt::format("Quitting on SIG{}", sigabbrev_np(stoppedBy)));
      engine.Quit();
      break;
    }
    if (options.frames && frame >= *options.frames) break;
    if (limit > 0 && engine.time().realtimeAsDouble() + 1e-9 >= limit) break;
    engine.RunFrame(options.frameSeconds);
    ++frame;
  }
  engine.Shutdown();
  platform::Log::Write(fmt::format("Headless run ended after {} frames, {:.2f} s", frame,
                                   engine.time().realtimeAsDouble()));
  // As a shell reports a command a signal stopped, though this one ended cleanly.
  if (stoppedBy) return 128 + stoppedBy;
  return autoplayer ? autoplayer->exitCode() : 0;
}

}  // namespace app
