#pragma once

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace scenes {

/// The menus' and the armoury's shared click: "ButtonClickSound", whose audio
/// source the button handlers start. One per scene.
platform::GameObject& BuildButtonClickSound(platform::Scene& scene);

}  // namespace scenes
