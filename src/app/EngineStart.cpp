#include "app/EngineStart.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <charconv>
#include <string_view>
#include <vector>

#include "platform/base/Log.h"
#include "platform/device/DataFolder.h"
#include "platform/device/StreamingAssets.h"

namespace app {

namespace {

std::optional<int> FindScene(const std::string& scene, const platform::SceneList& scenes) {
  if (scene.empty()) return scenes.size() > 0 ? std::optional<int>(0) : std::nullopt;
  int number = 0;
  const auto [end, error] = std::from_chars(scene.data(), scene.data() + scene.size(), number);
  const std::optional<int> index = error == std::errc() && end == scene.data() + scene.size()
                                       ? std::optional<int>(number)
                                       : scenes.IndexOf(scene);
  if (!index || *index < 0 || *index >= scenes.size()) return std::nullopt;
  return index;
}

}  // namespace

std::optional<int> EngineStart::SceneIndex(const std::string& scene,
                                           const platform::SceneList& scenes) {
  const std::optional<int> index = FindScene(scene, scenes);
  if (!index) platform::Log::Write("Scene refused: " + SceneFault(scene, scenes));
  return index;
}

std::string EngineStart::SceneFault(const std::string& scene, const platform::SceneList& scenes) {
  if (FindScene(scene, scenes)) return "";
  std::vector<std::string_view> names;
  for (int index = 0; index < scenes.size(); ++index) names.push_back(scenes.NameAt(index));
  return fmt::format("no scene '{}'; scenes: {}", scene, fmt::join(names, ", "));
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

std::optional<platform::InputScript> EngineStart::LoadInputScript(
    const std::optional<std::filesystem::path>& file) {
  if (!file) return platform::InputScript();
  std::vector<std::string> errors;
  std::optional<platform::InputScript> script = platform::InputScript::Load(*file, &errors);
  if (!script) {
    platform::Log::Write(fmt::format("Input script '{}' refused:", file->string()));
    for (const std::string& error : errors) platform::Log::Write("  " + error);
  }
  return script;
}

}  // namespace app
