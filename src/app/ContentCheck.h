#pragma once

#include <filesystem>
#include <ostream>

namespace app {

/// `sniper --check-content [FILE]`: reads the level content and reports every fault.
class ContentCheck {
 public:
  static constexpr int kClean = 0;
  static constexpr int kFaulty = 1;

  /// Checks `file`, or when empty content/levels.json beside the build; one line per
  /// error on `out`, then a summary. kClean or kFaulty.
  static int Run(const std::filesystem::path& file, std::ostream& out);
};

}  // namespace app
