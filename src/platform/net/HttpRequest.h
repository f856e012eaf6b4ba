#pragma once

#include <chrono>
#include <cstddef>
#include <string>

namespace platform {

/// A GET of one address. Every request names its own size cap: a reply that grows
/// past it fails at that point, whatever length the server announced.
struct HttpRequest {
  std::string url;
  std::size_t maxBytes = 0;
  std::chrono::milliseconds connectTimeout{10'000};
  /// The whole transfer, connection included.
  std::chrono::milliseconds totalTimeout{30'000};
};

}  // namespace platform
