#pragma once

#include "menus/privacypolicy.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace scenes {

/// Any screen's rate, more-games and privacy buttons, on the canvas "PromoCanvas": "RateUSBtn"
/// and "MoreGamesBtn" hand their taps to the advertising facade; "PrivacyBtn" opens the
/// privacy text "PrivacyScroll" and its close button "PrivacyCrossBtn".
struct PromoPanelsPart {
  menus::privacypolicy* privacy = nullptr;
  platform::GameObject* scrollview = nullptr;
  platform::GameObject* crossbt = nullptr;
  platform::GameObject* privacyButton = nullptr;
};

PromoPanelsPart BuildPromoPanelsPart(platform::Scene& scene);

}  // namespace scenes
