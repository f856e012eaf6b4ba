#pragma once

#include <cstdint>

namespace platform {

/// Seeded white noise in [-1, 1] (xorshift32): small, fast and the same on every platform,
/// unlike the standard distributions. Seed 0 is taken as 1, which the generator cannot leave.
class WhiteNoise {
 public:
  explicit WhiteNoise(std::uint32_t seed) : state_(seed ? seed : 1) {}

  float Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_) / 2147483648.0f - 1.0f;
  }

 private:
  std::uint32_t state_;
};

}  // namespace platform
