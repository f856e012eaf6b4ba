#include "platform/json/JsonValue.h"

namespace platform {

std::string_view JsonValue::KindName(Kind kind) {
  switch (kind) {
    case Kind::Null: return "null";
    case Kind::Bool: return "a boolean";
    case Kind::Number: return "a number";
    case Kind::String: return "a string";
    case Kind::Array: return "an array";
    case Kind::Object: return "an object";
  }
  return "a value";
}

std::span<const JsonValue> JsonValue::Items() const {
  if (const auto* items = std::get_if<std::vector<JsonValue>>(&value_)) return *items;
  return {};
}

std::span<const JsonValue::Member> JsonValue::Members() const {
  if (const auto* members = std::get_if<std::vector<Member>>(&value_)) return *members;
  return {};
}

const JsonValue* JsonValue::Find(std::string_view key) const {
  for (const Member& member : Members()) {
    if (member.first == key) return &member.second;
  }
  return nullptr;
}

void JsonValue::Append(JsonValue item) {
  if (auto* items = std::get_if<std::vector<JsonValue>>(&value_)) items->push_back(std::move(item));
}

void JsonValue::Add(std::string key, JsonValue value) {
  if (auto* members = std::get_if<std::vector<Member>>(&value_)) {
    members->emplace_back(std::move(key), std::move(value));
  }
}

}  // namespace platform
