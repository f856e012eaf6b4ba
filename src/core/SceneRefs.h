#pragma once

#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Text.h"

namespace core {

// A missing scene reference skips the step that needs it.

inline void SetActive(const platform::Ref<platform::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

inline void SetActiveAll(const std::vector<platform::Ref<platform::GameObject>>& objects,
                         bool active) {
  for (const auto& object : objects) SetActive(object, active);
}

inline void SetText(const platform::Ref<platform::Text>& label, std::string text) {
  if (label) label->text = std::move(text);
}

}  // namespace core
