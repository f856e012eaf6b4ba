#include "app/EngineStart.h"

#include <fmt/format.h>

#include <charconv>

#include "platform/DataFolder.h"
#include "platform/Log.h"
#include "platform/StreamingAssets.h"

namespace app {

std::optional<int> EngineStart::SceneIndex(const std::string& scene,
                                           const platform::SceneList& scenes) {
  std::optional<int> index = 0;
  if (!scene.empty()) {
    int number = 0;
    const auto [end, error] = std::from_chars(scene.data(), scene.data() + scene.size(), number);
    index = error == std::errc() && end == scene.data() + scene.size() ? std::optional<int>(number)
                                                                       : scenes.IndexOf(scene);
  }
  if (!index || *index < 0 || *index >= scenes.size()) {
    platform::Log::Write(fmt::format("No scene '{}' in the build list", scene));
    return std::nullopt;
  }
  return index;
}

platform::EngineSettings EngineStart::Settings(
    platform::SceneList scenes, std::uint32_t seed,
    const std::optional<std::filesystem::path>& dataFolder,
    const std::optional<std::filesystem::path>& streamingAssetsFolder) {
  platform::EngineSettings settings;
  settings.scenes = std::move(scenes);
  settings.dataFolder = platform::DataFolder::Resolve(dataFolder);
  settings.streamingAssetsFolder = platform::StreamingAssets::Resolve(streamingAssetsFolder);
  settings.seed = seed;
  return settings;
}

bool EngineStart::HoldsDataFolder(platform::Engine& engine) {
  if (!engine.settings().heldElsewhere()) return true;
  platform::Log::Write(fmt::format(
      "Another game is already using the data folder {}: close it, or give this one another "
      "--data-dir",
      engine.settings().folder().string()));
  return false;
}

}  // namespace app
