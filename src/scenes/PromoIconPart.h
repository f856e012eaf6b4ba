#pragma once

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"
#include "promo/LoadAdIcon.h"
#include "promo/MiniADdIcon_script.h"

namespace scenes {

/// The cross-promotion icon on its own canvas "MiniIconCanvas": the icon "MiniADdIcon" (a
/// tappable image) in the frame "MiniIconFrame", its first child "MiniIconNext" beside it
/// on the right, which the slide to the left brings into the frame, and its close button
/// "MiniIconCrossBtn".
struct PromoIconPart {
  platform::GameObject* canvas = nullptr;
  platform::GameObject* icon = nullptr;
  platform::GameObject* next = nullptr;
  platform::GameObject* closeButton = nullptr;
  promo::MiniADdIcon_script* script = nullptr;
};

PromoIconPart BuildPromoIconPart(platform::Scene& scene, bool rotate = true);

/// The pre-cache's object "LoadAdIcon", kept across scene loads; the one there already when
/// a previous scene made it.
promo::LoadAdIcon& BuildLoadAdIcon(platform::World& world);

}  // namespace scenes
