#pragma once

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "scenes/LevelLoopPart.h"
#include "scenes/PlayerRigPart.h"

namespace scenes {

/// The player's hold on the rig's rifle, under the level's controls so that the pause and
/// the result panels take it away: the gun holder driven by the named controls, the
/// scripted look, and the interface's zoom slider as the rifle's own, with the rig's
/// steps (a zoom asked for by a button looks through the scope too).
///
///   GameControls -- RifleControls (GunHanddle, NamedControlsInput, ScriptedLook, ZoomOnSlider)
platform::GameObject& BuildRifleControlsPart(platform::Scene& scene, const PlayerRigPart& rig,
                                             const LevelLoopPart& loop);

}  // namespace scenes
