#pragma once

#include <cstdint>
#include <string_view>

namespace menus {

/// What sets one mission screen apart from the others.
struct MissionScreen {
  /// The stored count of the screen's open buttons.
  std::string_view counterKey;
  /// Starts the log line that reports the count as read.
  std::string_view logPrefix;
  /// The level index of the screen's first button.
  std::int32_t firstLevel;
  /// How many build indices back the back button goes.
  int backDistance;
};

}  // namespace menus
