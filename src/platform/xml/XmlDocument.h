#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/xml/XmlElement.h"

namespace platform {

/// A read-only XML document from an untrusted text. No DTD is read and no
/// entity beyond the five predefined ones and character references is known.
class XmlDocument {
 public:
  static constexpr std::size_t kMaxBytes = 1 << 20;
  /// The root counts as depth 1.
  static constexpr int kMaxDepth = 32;

  /// Empty when the text is not a well-formed document, is over kMaxBytes,
  /// nests deeper than kMaxDepth, carries a DOCTYPE or a NUL byte. `error`
  /// (if given) says why.
  static std::optional<XmlDocument> Parse(std::string_view text, std::string* error = nullptr);

  const XmlElement& root() const { return root_; }

 private:
  explicit XmlDocument(XmlElement root) : root_(std::move(root)) {}

  XmlElement root_;
};

}  // namespace platform
