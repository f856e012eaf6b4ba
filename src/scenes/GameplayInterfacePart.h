#pragma once

#include <span>
#include <string>
#include <vector>

#include "platform/scene/Scene.h"
#include "platform/ui/OnScreenControls.h"
#include "platform/ui/Text.h"
#include "scenes/LevelLoopPart.h"

namespace scenes {

/// What the player sees and taps around a level, laid out on the level loop's canvas in
/// units of a 1280 x 720 screen: the play and pause buttons, the zoom slider and the
/// touch fire and zoom pads, the hit and score texts, the statement of each level, the
/// pause, success, failure and rating panels with their buttons, the in-level card and
/// the tutorial. Every button calls the level flow controller or the dialogs.
struct GameplayInterfacePart {
  platform::OnScreenControls* touch = nullptr;
  /// Entry i: level i's statement.
  std::vector<platform::Text*> statements;
};

/// Dresses the bare interface of `loop`; `statements` gives each level's text.
GameplayInterfacePart DressGameplayInterface(platform::Scene& scene, const LevelLoopPart& loop,
                                             std::span<const std::string> statements);

}  // namespace scenes
