#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/input/InputScript.h"

namespace app {

/// What every runner does before its first frame, windowed or headless.
class EngineStart {
 public:
  /// The exit code of a game that found its data folder in use by another.
  static constexpr int kDataFolderInUse = 4;

  /// The build index `scene` names (a name or an index; empty: 0), or nullopt
  /// with a log line when the build list has no such scene.
  static std::optional<int> SceneIndex(const std::string& scene, const platform::SceneList& scenes);
  /// Empty when `scene` names a scene of the build list, else what is wrong
  /// ("no scene 'x'; scenes: A, B").
  static std::string SceneFault(const std::string& scene, const platform::SceneList& scenes);
  /// The engine's settings, its folders resolved from the options or the environment.
  static platform::EngineSettings Settings(
      platform::SceneList scenes, std::uint32_t seed,
      const std::optional<std::filesystem::path>& dataFolder,
      const std::optional<std::filesystem::path>& streamingAssetsFolder);
  /// False, with a log line, when another game holds the engine's data folder: a
  /// game that cannot save must not start, or its progress would be lost unseen.
  static bool HoldsDataFolder(platform::Engine& engine);
  /// The script in the file, or nullopt with its faults logged; no file gives an empty script.
  static std::optional<platform::InputScript> LoadInputScript(
      const std::optional<std::filesystem::path>& file);
};

}  // namespace app
