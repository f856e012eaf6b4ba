#include "support/SceneLookup.h"

#include <gtest/gtest.h>

#include "platform/scene/Scene.h"
#include "platform/ui/Text.h"

namespace testing_support {

platform::GameObject& ObjectNamed(platform::Engine& engine, std::string_view name) {
  for (platform::GameObject* object : engine.activeScene().Objects()) {
    if (object->name() == name) return *object;
  }
  ADD_FAILURE() << "no object " << name;
  return engine.activeScene().CreateObject(std::string(name));
}

const std::string& TextOn(platform::Engine& engine, std::string_view name) {
  static const std::string none;
  const auto* text = ObjectNamed(engine, name).GetComponent<platform::Text>();
  if (!text) ADD_FAILURE() << "no text on " << name;
  return text ? text->text : none;
}

}  // namespace testing_support
