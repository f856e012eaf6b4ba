#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Log.h"

namespace platform {

/// Collects log lines while it lives, for tests that assert on them.
/// Captures nest; each restores the sink it replaced.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<std::string>& Lines() const { return lines_; }
  /// True when some line contains the text.
  bool Contains(std::string_view text) const;
  /// How many lines contain the text.
  int Count(std::string_view text) const;
  void Clear() { lines_.clear(); }

 private:
  std::vector<std::string> lines_;
  Log::Sink previous_;
};

}  // namespace platform
