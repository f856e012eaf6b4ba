#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace platform {

/// Key derivation from a pass phrase (PBKDF2, RFC 8018) with HMAC-SHA1.
class Pbkdf2 {
 public:
  using Bytes = std::vector<std::uint8_t>;

  /// `length` bytes of key; empty when the iterations are below 1, the length is 0
  /// or an input is too large for the library.
  static std::optional<Bytes> HmacSha1(std::string_view passPhrase,
                                       std::span<const std::uint8_t> salt, int iterations,
                                       std::size_t length);
};

}  // namespace platform
