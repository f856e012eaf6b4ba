#include "app/DefaultFiles.h"

#include <optional>
#include <string>
#include <vector>

#include "platform/base/Log.h"
#include "platform/device/StreamingAssets.h"

namespace app {

namespace {

namespace fs = std::filesystem;

bool CopyOne(const platform::PersistentFiles& files, const fs::path& folder,
             const std::string& name, std::string_view gameId) {
  std::string error;
  const std::optional<std::vector<std::uint8_t>> bytes =
      platform::StreamingAssets::ReadAssetFile(folder, name, DefaultFiles::kMaxFileBytes, &error);
  if (!bytes || !files.Replace(gameId, name, *bytes, &error)) {
    platform::Log::Write("Default file " + name + " not copied: " + error);
    return false;
  }
  platform::Log::Write("Default file " + name + " copied into " + std::string(gameId));
  return true;
}

}  // namespace

int DefaultFiles::Seed(const platform::PersistentFiles& files, const fs::path& defaults,
                       std::string_view gameId) {
  const fs::path folder = defaults / gameId;
  std::error_code error;
  if (!fs::is_directory(folder, error)) return 0;
  int copied = 0;
  // Stepped with an error code: a folder that changes under the walk ends it, not the game.
  for (fs::directory_iterator it(folder, error); !error && it != fs::directory_iterator();
       it.increment(error)) {
    if (!it->is_regular_file(error)) continue;
    const std::string name = it->path().filename().string();
    if (files.Exists(gameId, name)) continue;
    copied += CopyOne(files, folder, name, gameId);
  }
  return copied;
}

int DefaultFiles::Seed(platform::Engine& engine) {
  return Seed(engine.persistentFiles(), engine.streamingAssetsFolder().parent_path() / "Defaults",
              engine.appIdentity().packageId());
}

}  // namespace app
