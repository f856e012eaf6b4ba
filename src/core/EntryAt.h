#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Log.h"

namespace core {

/// Entry `index` of a per-level scene list, or null with one log line naming
/// the list and the index: scene lists are content, and a level index outside
/// one skips the step that needed the entry instead of crashing.
template <class T>
T* EntryAt(std::vector<T>& list, long long index, std::string_view listName) {
  if (index >= 0 && static_cast<std::size_t>(index) < list.size())
    return &list[static_cast<std::size_t>(index)];
  platform::Log::Write(std::string(listName) + " has no entry " + std::to_string(index) + " (" +
                       std::to_string(list.size()) + " entries)");
  return nullptr;
}

template <class T>
const T* EntryAt(const std::vector<T>& list, long long index, std::string_view listName) {
  return EntryAt(const_cast<std::vector<T>&>(list), index, listName);
}

}  // namespace core
