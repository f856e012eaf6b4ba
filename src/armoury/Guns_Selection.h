#pragma once

#include <cstdint>

namespace armoury {

/// The armoury screen's choice of gun, read by the gameplay scene.
class Guns_Selection {
 public:
  /// Index of the chosen gun; not stored, so every run starts with gun 0.
  static inline std::int32_t g_no = 0;
};

}  // namespace armoury
