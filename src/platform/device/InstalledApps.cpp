#include "platform/device/InstalledApps.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>

#include "platform/base/Log.h"
#include "platform/device/PackageId.h"

namespace platform {

namespace {

constexpr const char* kVariable = "SNIPER_INSTALLED_APPS";

std::string_view Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The id itself is not logged: it may hold control characters.
bool KeepValid(std::string_view id) {
  if (PackageId::IsValid(id)) return true;
  Log::Write(fmt::format("InstalledApps: dropped a malformed package id ({} bytes)", id.size()));
  return false;
}

}  // namespace

InstalledApps::InstalledApps() {
  if (const char* list = std::getenv(kVariable)) installed_ = ParseList(list);
}

bool InstalledApps::IsInstalled(std::string_view packageId) const {
  return std::find(installed_.begin(), installed_.end(), packageId) != installed_.end();
}

void InstalledApps::SetInstalled(std::vector<std::string> packageIds) {
  std::erase_if(packageIds, [](const std::string& id) { return !KeepValid(id); });
  installed_ = std::move(packageIds);
}

std::vector<std::string> InstalledApps::ParseList(std::string_view commaSeparated) {
  std::vector<std::string> ids;
  while (true) {
    const auto comma = commaSeparated.find(',');
    const std::string_view id = Trimmed(commaSeparated.substr(0, comma));
    if (!id.empty() && KeepValid(id)) ids.emplace_back(id);
    if (comma == std::string_view::npos) return ids;
    commaSeparated.remove_prefix(comma + 1);
  }
}

}  // namespace platform
