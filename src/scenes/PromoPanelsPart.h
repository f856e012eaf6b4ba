#pragma once

#include "menus/Privacy_PolicyUIText.h"
#include "menus/privacypolicy.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace scenes {

/// Any screen's rate, more-games and privacy buttons, on the canvas "PromoCanvas": "RateUSBtn"
/// and "MoreGamesBtn" hand their taps to the advertising facade; "PrivacyBtn" opens the
/// privacy text "PrivacyScroll" and its close button "PrivacyCrossBtn". The publisher's
/// privacy text replaces the scroll view's "PrivacyText" when it can be read.
struct PromoPanelsPart {
  menus::privacypolicy* privacy = nullptr;
  menus::Privacy_PolicyUIText* privacyText = nullptr;
  platform::Text* privacyLabel = nullptr;
  platform::GameObject* scrollview = nullptr;
  platform::GameObject* crossbt = nullptr;
  platform::GameObject* privacyButton = nullptr;
};

PromoPanelsPart BuildPromoPanelsPart(platform::Scene& scene);

}  // namespace scenes
