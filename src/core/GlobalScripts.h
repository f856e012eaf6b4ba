#pragma once

#include <cstdint>

namespace core {

/// Values that outlive every scene load: the level the gameplay scene sets up.
class GlobalScripts {
 public:
  GlobalScripts() = delete;

  /// Zero-based level index across the missions (mission m holds 10 (m - 1) to 10 (m - 1) + 9).
  static inline std::int32_t CurrLevelIndex = 0;
};

}  // namespace core
