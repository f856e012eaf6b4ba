#pragma once

#include <initializer_list>
#include <string_view>
#include <vector>

namespace platform {

class Component;
class MessageArgument;
class Routine;

/// A component class's table of named operations: what delayed calls,
/// routines started by name, animation events and named messages may call.
/// Each class declares one, chained to its base class's table.
class ComponentOperations {
 public:
  using Call = void (Component::*)();
  using RoutineStart = Routine (Component::*)();
  /// Takes a named message's argument; only messages call it.
  using MessageCall = void (Component::*)(const MessageArgument&);

  struct Entry {
    std::string_view name;
    Call call = nullptr;
    RoutineStart routine = nullptr;
    MessageCall message = nullptr;
  };

  template <class T>
  static Entry Op(std::string_view name, void (T::*call)()) {
    return {name, static_cast<Call>(call), nullptr};
  }
  template <class T>
  static Entry Op(std::string_view name, Routine (T::*routine)()) {
    return {name, nullptr, static_cast<RoutineStart>(routine)};
  }
  template <class T>
  static Entry Op(std::string_view name, void (T::*message)(const MessageArgument&)) {
    return {name, nullptr, nullptr, static_cast<MessageCall>(message)};
  }

  ComponentOperations() = default;
  ComponentOperations(std::initializer_list<Entry> entries,
                      const ComponentOperations* base = nullptr)
      : entries_(entries), base_(base) {}

  /// The entry of that name in this table or a base's, or null.
  const Entry* Find(std::string_view name) const {
    for (const Entry& entry : entries_) {
      if (entry.name == name) return &entry;
    }
    return base_ ? base_->Find(name) : nullptr;
  }

 private:
  std::vector<Entry> entries_;
  const ComponentOperations* base_ = nullptr;
};

}  // namespace platform
