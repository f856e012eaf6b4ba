#pragma once

#include <cstdint>
#include <span>

namespace platform {

/// Bytes from the system's cryptographic random source, for salts and IVs.
class SecureRandom {
 public:
  /// False (and the bytes unspecified) when the source failed.
  static bool Fill(std::span<std::uint8_t> bytes);
};

}  // namespace platform
