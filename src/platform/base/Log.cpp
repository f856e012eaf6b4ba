#include "platform/base/Log.h"

#include <cstdio>
#include <utility>

namespace platform {

namespace {

void PrintLine(std::string_view line) {
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

Log::Sink& CurrentSink() {
  static Log::Sink sink = PrintLine;
  return sink;
}

}  // namespace

void Log::Write(std::string_view line) {
  CurrentSink()(line);
}

Log::Sink Log::SetSink(Sink sink) {
  if (!sink) sink = PrintLine;
  return std::exchange(CurrentSink(), std::move(sink));
}

}  // namespace platform
