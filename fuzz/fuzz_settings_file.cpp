#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/device/SettingsFile.h"

using platform::SettingsFile;

namespace {

// Whatever parses must survive a rewrite unchanged, and every rejection must say why.
void Check(std::string_view bytes) {
  std::string error;
  auto values = SettingsFile::Parse(bytes, &error);
  if (!values) {
    if (error.empty()) std::abort();
    return;
  }
  const std::string rewritten = SettingsFile::Serialize(*values);
  auto reparsed = SettingsFile::Parse(rewritten, nullptr);
  if (!reparsed || *reparsed != *values) std::abort();
  if (SettingsFile::Serialize(*reparsed) != rewritten) std::abort();
}

// Mutations almost never keep the checksum right, which would stop the fuzzer at the
// envelope; a copy with the trailing checksum recomputed reaches the entry parser.
std::string Resealed(std::string_view bytes) {
  std::string sealed(bytes.substr(0, bytes.size() - 4));
  const uint32_t checksum = SettingsFile::Checksum(sealed);
  for (int shift = 0; shift < 32; shift += 8)
    sealed.push_back(static_cast<char>(checksum >> shift));
  return sealed;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  Check(bytes);
  if (bytes.size() >= 4) Check(Resealed(bytes));
  return 0;
}
