#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/SettingsFile.h"

using platform::SettingsFile;

// Whatever parses must survive a rewrite unchanged, and every rejection must say why.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  auto values = SettingsFile::Parse({reinterpret_cast<const char*>(data), size}, &error);
  if (!values) {
    if (error.empty()) std::abort();
    return 0;
  }
  const std::string rewritten = SettingsFile::Serialize(*values);
  auto reparsed = SettingsFile::Parse(rewritten, nullptr);
  if (!reparsed || *reparsed != *values) std::abort();
  if (SettingsFile::Serialize(*reparsed) != rewritten) std::abort();
  return 0;
}
