#include "platform/base/LogCapture.h"

#include <algorithm>

namespace platform {

LogCapture::LogCapture()
    : previous_(Log::SetSink([this](std::string_view line) { lines_.emplace_back(line); })) {
}

LogCapture::~LogCapture() {
  Log::SetSink(std::move(previous_));
}

bool LogCapture::Contains(std::string_view text) const {
  return Count(text) > 0;
}

int LogCapture::Count(std::string_view text) const {
  return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const std::string& line) {
    return line.find(text) != std::string::npos;
  }));
}

}  // namespace platform
