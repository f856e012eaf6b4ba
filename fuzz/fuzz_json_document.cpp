#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/json/JsonDocument.h"

using platform::JsonDocument;
using platform::JsonValue;

namespace {

// Walks the whole tree, reading every value and lookup, bounded by the depth cap.
void Walk(const JsonValue& value, int depth) {
  if (depth > JsonDocument::kMaxDepth) std::abort();
  if (const double* number = value.AsNumber(); number && !std::isfinite(*number)) std::abort();
  if (const std::string* text = value.AsString(); text && text->size() > JsonDocument::kMaxStringBytes) {
    std::abort();
  }
  for (const JsonValue& item : value.Items()) Walk(item, depth + 1);
  for (const auto& [key, member] : value.Members()) {
    if (value.Find(key) != &member) std::abort();  // keys are unique: the first is this one
    Walk(member, depth + 1);
  }
}

}  // namespace

// Any input either gives a document within the caps or is refused with a reason.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto document = JsonDocument::Parse(text, &error);
  if (document) {
    if (text.size() > JsonDocument::kMaxBytes) std::abort();
    Walk(document->root(), 0);
  } else if (error.empty()) {
    std::abort();
  }
  return 0;
}
