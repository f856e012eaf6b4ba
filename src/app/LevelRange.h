#pragma once

#include <optional>
#include <string>

namespace app {

/// The levels an autoplay run asks for: "first-last" or one level, each 0 to kLevels - 1.
class LevelRange {
 public:
  static constexpr int kLevels = 40;

  /// The range, or nullopt with what is wrong in `fault`.
  static std::optional<LevelRange> Parse(const std::string& text, std::string* fault);

  int first = 0;
  int last = 0;
};

}  // namespace app
