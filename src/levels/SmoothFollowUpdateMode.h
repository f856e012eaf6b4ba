#pragma once

#include <cstdint>

namespace levels {

/// Which step moves the intro's follow camera.
enum class SmoothFollowUpdateMode : std::int32_t {
  /// After each frame's work.
  Late = 0,
  /// Each physics step.
  Fixed = 1,
};

}  // namespace levels
