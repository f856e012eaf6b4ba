#include <CLI/CLI.hpp>

#include "app/HeadlessRunner.h"
#include "platform/Log.h"
#include "scenes/BuildList.h"

int main(int argc, char** argv) {
  CLI::App cli{"Sniper: a first-person sniper game"};
  bool headless = false;
  app::HeadlessOptions options;
  std::string dataFolder;
  cli.add_flag("--headless", headless, "Run without a window, on a simulated clock");
  cli.add_option("--frames", options.frames, "Stop after this many frames")
      ->check(CLI::PositiveNumber);
  cli.add_option("--seconds", options.seconds, "Stop after this many seconds of simulated time")
      ->check(CLI::PositiveNumber);
  cli.add_option("--frame-time", options.frameSeconds, "Simulated seconds per frame (1/60)")
      ->check(CLI::Range(0.0001, 1.0));
  cli.add_option("--seed", options.seed, "Seed of the random generator");
  cli.add_option("--data-dir", dataFolder,
                 "Folder for saved progress (default: $SNIPER_DATA_DIR, then the XDG data home)");
  cli.add_option("--assets", options.streamingAssetsFolder,
                 "Folder of the streaming assets (default: $SNIPER_STREAMING_ASSETS, then "
                 "content/StreamingAssets beside the build)");
  cli.add_option("--scene", options.scene, "Scene to start, by name or build index");
  cli.add_option("--input", options.inputScript,
                 "Input script to play (see the README's \"Input scripts\")");
  CLI11_PARSE(cli, argc, argv);
  if (!dataFolder.empty()) options.dataFolder = dataFolder;

  if (!headless) platform::Log::Write("No window yet: playing headless");
  return app::HeadlessRunner::Run(options, scenes::BuildList::Make());
}
