#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

/// Standard Base64 (RFC 4648, '+' and '/', '=' padding), one line, no line breaks.
class Base64 {
 public:
  using Bytes = std::vector<std::uint8_t>;

  static std::string Encode(std::span<const std::uint8_t> bytes);

  /// Strict: empty unless the text is whole groups of four characters of the
  /// alphabet, with at most two '=' only at its end and no stray bits before them,
  /// so that each byte string has exactly one text that decodes to it.
  static std::optional<Bytes> Decode(std::string_view text);
};

}  // namespace platform
