#pragma once

#include <string_view>

#include "platform/scene/GameObject.h"
#include "support/TestEngine.h"

namespace testing_support {

/// A mouse click at the middle of the object's rectangle, through the event
/// system: the press on one frame, the release on the next.
void ClickOn(TestEngine& test, const platform::GameObject& object);
/// ClickOn the object of that name in the active scene.
void ClickOn(TestEngine& test, std::string_view name);

}  // namespace testing_support
