#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/EntryAt.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Text.h"

namespace core {

// A missing scene reference skips the step that needs it.

inline void SetActive(const platform::Ref<platform::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

inline void SetActiveAll(const std::vector<platform::Ref<platform::GameObject>>& objects,
                         bool active) {
  for (const auto& object : objects) SetActive(object, active);
}

/// Entry `index` of a per-level list; an index outside the list skips the step
/// with one log line.
inline void SetActiveAt(const std::vector<platform::Ref<platform::GameObject>>& objects,
                        long long index, std::string_view listName, bool active) {
  if (const auto* entry = EntryAt(objects, index, listName)) SetActive(*entry, active);
}

inline void SetText(const platform::Ref<platform::Text>& label, std::string text) {
  if (label) label->text = std::move(text);
}

}  // namespace core
