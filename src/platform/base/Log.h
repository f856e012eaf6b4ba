#pragma once

#include <functional>
#include <string_view>

namespace platform {

/// The platform log. Every progress line the game reports goes through here,
/// one line per call, without a trailing newline.
class Log {
 public:
  using Sink = std::function<void(std::string_view line)>;

  static void Write(std::string_view line);

  /// Replaces where lines go and returns the sink that was in place.
  /// An empty sink restores the default, which prints to standard output.
  static Sink SetSink(Sink sink);
};

}  // namespace platform
