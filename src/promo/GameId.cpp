#include "promo/GameId.h"

#include "core/ProgressKeys.h"
#include "platform/device/PackageId.h"
#include "platform/device/SettingsStore.h"

namespace promo {

void GameId::Awake() {
  Service<platform::SettingsStore>().SetString(core::ProgressKeys::GameId, gameid);
}

std::optional<std::string> GameId::StoredFolderName(const platform::SettingsStore& store,
                                                    std::string* error) {
  std::string id = store.GetString(core::ProgressKeys::GameId);
  if (!platform::PackageId::IsValid(id) || id.find("..") != std::string::npos) {
    if (error) *error = "the stored GameId is not a valid id";
    return std::nullopt;
  }
  return id;
}

}  // namespace promo
