#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "scenes/LevelContent.h"

using scenes::LevelContent;

// Any text gives records and errors, never a throw or a crash; a clean result is a
// whole content of forty levels in order.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const LevelContent::Result result = LevelContent::ParseText(text);
  if (result.errors.empty()) {
    if (result.levels.size() != static_cast<std::size_t>(LevelContent::kLevels)) std::abort();
    for (std::size_t i = 0; i < result.levels.size(); ++i) {
      if (result.levels[i].index != static_cast<int>(i) || result.levels[i].objectives.empty()) std::abort();
    }
  }
  for (const std::string& error : result.errors) {
    if (error.empty()) std::abort();
  }
  return 0;
}
