#pragma once

#include <string_view>

namespace scenes {

/// The text of content/levels.json as it was when the game was built, so that the game
/// and its tests read the same levels wherever they run from.
class EmbeddedLevels {
 public:
  static std::string_view Text();
};

}  // namespace scenes
