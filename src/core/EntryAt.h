#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/base/Log.h"

namespace core {

/// Entry `index` of a per-level scene list, or null with one log line naming
/// the list and the index: scene lists are content, and a level index outside
/// one skips the step that needed the entry instead of crashing.
template <class List>
auto EntryAt(List& list, long long index, std::string_view listName) -> decltype(&list[0]) {
  if (index >= 0 && static_cast<std::size_t>(index) < list.size())
    return &list[static_cast<std::size_t>(index)];
  platform::Log::Write(std::string(listName) + " has no entry " + std::to_string(index) + " (" +
                       std::to_string(list.size()) + " entries)");
  return nullptr;
}

}  // namespace core
