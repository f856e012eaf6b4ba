#pragma once

#include <cstdint>
#include <string>

namespace bulletcam {

/// One accepted result of a bullet's sweep, sorted by its distance from the
/// bullet's start.
struct casthit {
  /// Position in the ray's result list.
  std::int32_t index = 0;
  float distance = 0.0f;
  /// The collider's object name.
  std::string name;
};

}  // namespace bulletcam
