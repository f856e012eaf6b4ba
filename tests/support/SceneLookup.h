#pragma once

#include <string>
#include <string_view>

#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"

namespace testing_support {

/// The first object of that name in the active scene, active or not (the
/// engine's own look-up sees active objects only).
platform::GameObject& ObjectNamed(platform::Engine& engine, std::string_view name);
/// The text on the object of that name.
const std::string& TextOn(platform::Engine& engine, std::string_view name);

}  // namespace testing_support
