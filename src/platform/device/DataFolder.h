#pragma once

#include <filesystem>
#include <optional>

namespace platform {

/// Where the game keeps what must outlive a run (saved progress).
class DataFolder {
 public:
  /// The first that applies: the command-line path; $SNIPER_DATA_DIR when not empty;
  /// $XDG_DATA_HOME/sniper when absolute; $HOME/.local/share/sniper; "sniper-data" in
  /// the working folder. Does not create it.
  static std::filesystem::path Resolve(const std::optional<std::filesystem::path>& fromCommandLine);
};

}  // namespace platform
