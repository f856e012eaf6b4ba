#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "app/LevelRange.h"
#include "platform/scene/SceneList.h"

namespace app {

struct HeadlessOptions {
  double frameSeconds = 1.0 / 60.0;    // simulated real time per frame
  std::optional<std::int64_t> frames;  // stop after this many frames
  std::optional<double> seconds;       // or after this much simulated real time
  std::uint32_t seed = 1;
  std::optional<std::filesystem::path> dataFolder;
  std::optional<std::filesystem::path> streamingAssetsFolder;
  std::string scene;                                 // name or build index; empty: index 0
  std::optional<std::filesystem::path> inputScript;  // scripted input, played in real time
  std::optional<LevelRange> autoplay;  // levels the autoplayer plays; the run ends with them
};

/// Runs the game's scenes without a window on a simulated clock until the
/// game quits or the frame or time limit is reached.
class HeadlessRunner {
 public:
  /// Returns the process exit code: 0 for a normal end (with the autoplayer: every asked
  /// level cleared, else 1), 2 for a bad scene or
  /// an input script that does not parse (its faults are logged),
  /// EngineStart::kDataFolderInUse when another game holds the data folder,
  /// 128 + the signal's number when SIGINT or SIGTERM ended the run (cleanly).
  static int Run(const HeadlessOptions& options, platform::SceneList scenes);
};

}  // namespace app
