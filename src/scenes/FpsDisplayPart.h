#pragma once

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "play/fpsDisplay.h"

namespace scenes {

/// The frame-time readout on an object of its own, "FpsDisplay", which any
/// scene may carry.
play::fpsDisplay& AddFpsDisplay(platform::Scene& scene);

}  // namespace scenes
