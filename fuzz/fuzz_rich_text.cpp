#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/ui/RichText.h"

using platform::RichText;

// Labels may show text read from files, so any bytes must give well-formed runs:
// none empty, neighbours of different sizes, sizes in range, and no more text
// than went in (tags only ever disappear).
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const int baseSize = static_cast<int8_t>(data[0]) * 8;
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  const auto runs = RichText::Parse(text, baseSize);
  std::size_t shown = 0;
  for (std::size_t i = 0; i < runs.size(); ++i) {
    if (runs[i].text.empty()) std::abort();
    if (runs[i].size < RichText::kMinSize || runs[i].size > RichText::kMaxSize) std::abort();
    if (i > 0 && runs[i].size == runs[i - 1].size) std::abort();
    shown += runs[i].text.size();
  }
  if (shown > text.size()) std::abort();
  if (RichText::Strip(text).size() != shown) std::abort();
  if (text.find('<') == std::string_view::npos && shown != text.size()) std::abort();
  return 0;
}
