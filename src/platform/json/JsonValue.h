#pragma once

#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace platform {

/// One value of a read JSON document: null, a boolean, a finite number, a string, an
/// array or an object whose members keep their document order (keys are unique).
class JsonValue {
 public:
  enum class Kind { Null, Bool, Number, String, Array, Object };
  using Member = std::pair<std::string, JsonValue>;

  JsonValue() = default;
  explicit JsonValue(bool value) : value_(value) {}
  explicit JsonValue(double value) : value_(value) {}
  explicit JsonValue(std::string value) : value_(std::move(value)) {}
  static JsonValue Array() { return JsonValue(std::vector<JsonValue>()); }
  static JsonValue Object() { return JsonValue(std::vector<Member>()); }

  Kind kind() const { return static_cast<Kind>(value_.index()); }
  /// "null", "a boolean", "a number", "a string", "an array", "an object": for messages.
  static std::string_view KindName(Kind kind);

  // Reading: each is empty, or null, when the value is of another kind
  const bool* AsBool() const { return std::get_if<bool>(&value_); }
  const double* AsNumber() const { return std::get_if<double>(&value_); }
  const std::string* AsString() const { return std::get_if<std::string>(&value_); }
  std::span<const JsonValue> Items() const;
  std::span<const Member> Members() const;
  /// The member's value, or null when absent or when this is no object.
  const JsonValue* Find(std::string_view key) const;

  // Building (the parser)
  /// Appends to an array; ignored on any other kind.
  void Append(JsonValue item);
  /// Adds a member to an object; ignored on any other kind.
  void Add(std::string key, JsonValue value);

 private:
  explicit JsonValue(std::vector<JsonValue> items) : value_(std::move(items)) {}
  explicit JsonValue(std::vector<Member> members) : value_(std::move(members)) {}

  // In the order of Kind.
  std::variant<std::monostate, bool, double, std::string, std::vector<JsonValue>, std::vector<Member>>
      value_;
};

}  // namespace platform
