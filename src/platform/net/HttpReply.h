#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

/// What a finished GET reports: the body of a 2xx reply, or an error text and no body.
struct HttpReply {
  std::vector<std::uint8_t> body;
  /// Empty on success.
  std::string error;
  /// The reply's status; 0 when none arrived.
  long status = 0;

  bool ok() const { return error.empty(); }
  std::span<const std::uint8_t> bytes() const { return body; }
  /// The body as text, unchecked: decoding and validating it is the caller's part.
  std::string_view text() const {
    return {reinterpret_cast<const char*>(body.data()), body.size()};
  }
};

}  // namespace platform
