#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/json/JsonValue.h"

namespace platform {

/// A read-only JSON document from an untrusted text, within fixed caps. Nesting is
/// counted while reading, so a hostile text never recurses deeper than the cap.
class JsonDocument {
 public:
  static constexpr std::size_t kMaxBytes = 4 << 20;
  /// The root array or object counts as depth 1.
  static constexpr int kMaxDepth = 32;
  /// For keys and values alike, in bytes of UTF-8.
  static constexpr std::size_t kMaxStringBytes = 64 << 10;

  /// Empty when the text is not one well-formed JSON value, is over kMaxBytes, nests
  /// deeper than kMaxDepth, holds a string over kMaxStringBytes, a key twice in one
  /// object or a number out of range. `error` (if given) says why: a syntax fault with
  /// its byte offset, the others with the JSON path of the value ("$.levels[3].id").
  static std::optional<JsonDocument> Parse(std::string_view text, std::string* error = nullptr);

  const JsonValue& root() const { return root_; }

 private:
  explicit JsonDocument(JsonValue root) : root_(std::move(root)) {}

  JsonValue root_;
};

}  // namespace platform
