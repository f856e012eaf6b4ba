#include "platform/device/DataFolder.h"

#include <cstdlib>

namespace platform {

namespace {

std::optional<std::filesystem::path> NonEmptyEnvironment(const char* name) {
  const char* value = std::getenv(name);
  if (!value || *value == '\0') return std::nullopt;
  return std::filesystem::path(value);
}

}  // namespace

std::filesystem::path DataFolder::Resolve(
    const std::optional<std::filesystem::path>& fromCommandLine) {
  if (fromCommandLine && !fromCommandLine->empty()) return *fromCommandLine;
  if (auto explicitFolder = NonEmptyEnvironment("SNIPER_DATA_DIR")) return *explicitFolder;
  // The XDG base directory rules say a relative value is to be ignored.
  if (auto xdg = NonEmptyEnvironment("XDG_DATA_HOME"); xdg && xdg->is_absolute()) {
    return *xdg / "sniper";
  }
  if (auto home = NonEmptyEnvironment("HOME")) return *home / ".local" / "share" / "sniper";
  return "sniper-data";
}

}  // namespace platform
