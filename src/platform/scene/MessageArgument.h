#pragma once

#include <string>
#include <utility>
#include <variant>

#include "platform/scene/Object.h"
#include "platform/scene/Ref.h"

namespace platform {

/// The one argument of a named message: nothing, a number, a text or a
/// reference to an object. A receiver reads the type it expects and gets
/// null for any other, so a message of the wrong shape is ignored, not misread.
class MessageArgument {
 public:
  MessageArgument() = default;
  MessageArgument(float value) : value_(value) {}
  MessageArgument(int value) : value_(value) {}
  MessageArgument(std::string value) : value_(std::move(value)) {}
  MessageArgument(const char* value) : value_(std::string(value)) {}
  MessageArgument(Object& object) : value_(Ref<Object>(object)) {}

  bool IsNone() const { return std::holds_alternative<std::monostate>(value_); }
  const float* AsFloat() const { return std::get_if<float>(&value_); }
  const int* AsInt() const { return std::get_if<int>(&value_); }
  const std::string* AsText() const { return std::get_if<std::string>(&value_); }
  /// Null also when the object has been removed since the message was made.
  Object* AsObject() const {
    const auto* ref = std::get_if<Ref<Object>>(&value_);
    return ref ? ref->Get() : nullptr;
  }

 private:
  std::variant<std::monostate, float, int, std::string, Ref<Object>> value_;
};

/// Whether a named message that reaches no receiver is logged.
enum class SendMessageOptions { DontRequireReceiver, RequireReceiver };

}  // namespace platform
