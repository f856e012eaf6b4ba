#pragma once

#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Scene.h"
#include "scenes/RiflePart.h"

namespace scenes {

/// The rifle's scope picture on a canvas of its own under every other: the ring and its
/// bars cover the world while the fire and zoom controls stay on top of it, the aim mark
/// sits in its middle, and `hidden` (the level's texts and buttons) goes while it shows.
///
///   ScopeCanvas (Canvas, sorted under the rest) -- the rifle's scope (ScopeMask) -- aim mark
void MountScopePart(platform::Scene& scene, const RiflePart& rifle,
                    std::vector<platform::Ref<platform::GameObject>> hidden);

}  // namespace scenes
