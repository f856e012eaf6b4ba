#pragma once

#include <cstdint>

namespace platform {

/// Layer masks are 32-bit: bit n selects the objects on layer n.
struct LayerMask {
  /// The layer that rays with the default mask pass through.
  static constexpr int kIgnoreRaycastLayer = 2;
  static constexpr std::int32_t kAllLayers = -1;
  /// Every layer but "Ignore Raycast" (signed: -5).
  static constexpr std::int32_t kDefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);

  /// The mask of one layer; 0 for a layer outside 0 to 31.
  static constexpr std::int32_t Of(int layer) {
    return layer >= 0 && layer < 32 ? static_cast<std::int32_t>(1u << layer) : 0;
  }
};

inline constexpr std::int32_t kDefaultRaycastLayers = LayerMask::kDefaultRaycastLayers;

}  // namespace platform
