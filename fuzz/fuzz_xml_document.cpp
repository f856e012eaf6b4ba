#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/xml/XmlDocument.h"

using platform::XmlDocument;
using platform::XmlElement;

namespace {

// Walks the whole tree, reading every name, text and lookup, bounded by the depth cap.
void Walk(const XmlElement& element, int depth) {
  if (depth > XmlDocument::kMaxDepth) std::abort();
  (void)element.Attribute(element.name());
  (void)element.Children(element.name());
  if (element.text().find('\0') != std::string::npos) std::abort();
  for (const auto& child : element.children()) Walk(child, depth + 1);
}

}  // namespace

// Any input either gives a document within the caps or is refused with a reason.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto document = XmlDocument::Parse(text, &error);
  if (document) {
    if (text.size() > XmlDocument::kMaxBytes || text.find("<!DOCTYPE") != std::string_view::npos) std::abort();
    Walk(document->root(), 1);
  } else if (error.empty()) {
    std::abort();
  }
  return 0;
}
