#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

/// Which apps are installed on the device. On the desktop it is a setting: the list
/// given to SetInstalled, initially the comma-separated ids of $SNIPER_INSTALLED_APPS.
class InstalledApps {
 public:
  InstalledApps();

  // Query
  /// True when an app with exactly this package id is installed.
  bool IsInstalled(std::string_view packageId) const;

  // Setting
  /// Replaces the list; ids that PackageId refuses are dropped with a log line.
  void SetInstalled(std::vector<std::string> packageIds);
  /// The valid ids of a comma-separated list, spaces around each trimmed; empty entries are
  /// skipped, malformed ones dropped with a log line.
  static std::vector<std::string> ParseList(std::string_view commaSeparated);

 private:
  std::vector<std::string> installed_;
};

}  // namespace platform
