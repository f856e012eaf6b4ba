#include "promo/StandInAdView.h"

#include <limits>
#include <string>

#include "platform/device/AdMediation.h"
#include "platform/device/StandInAdMediation.h"
#include "platform/input/Input.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Overlay.h"
#include "platform/ui/RectLayout.h"

namespace promo {

namespace {

constexpr float kBannerHeight = 60.0f;

// The pointer form of dynamic_cast gives null for any other mediation class, and the callbacks
// then draw nothing and hide the catcher.
platform::StandInAdMediation* StandIn(platform::AdMediation& mediation) {
  return dynamic_cast<platform::StandInAdMediation*>(&mediation);
}

bool Tapped(const platform::Input& input) {
  if (input.GetMouseButtonDown(0)) return true;
  for (const platform::Touch& touch : input.touches()) {
    // Only a touch that starts in this frame counts, so a finger already resting on the screen
    // does not close the card.
    if (touch.phase == platform::TouchPhase::Began) return true;
  }
  return false;
}

}  // namespace

void StandInAdView::Update() {
  platform::StandInAdMediation* standIn = StandIn(Service<platform::AdMediation>());
  if (!standIn || !standIn->interstitial()) return;
  if (Tapped(Service<platform::Input>())) {
    standIn->CloseInterstitial();
  } else {
    // Unscaled time lets the card's time-out run on while the game's time scale is 0.
    standIn->Advance(world().time().unscaledDeltaTime());
  }
}

// After every Update, so that a card opened by any of them this frame already takes
// the next frame's taps.
void StandInAdView::LateUpdate() {
  platform::StandInAdMediation* standIn = StandIn(Service<platform::AdMediation>());
  const bool shown = standIn && standIn->interstitial();
  // Created when the first card shows, then kept and only switched on and off.
  if (shown && !tapCatcher_) tapCatcher_ = CreateTapCatcher();
  if (tapCatcher_) tapCatcher_->SetActive(shown);
}

platform::GameObject& StandInAdView::CreateTapCatcher() {
  platform::GameObject& catcher =
      gameObject().scene().CreateObject("StandInAdTapCatcher", &gameObject().transform());
  auto& canvas = catcher.AddComponent<platform::Canvas>();
  canvas.sortingOrder = std::numeric_limits<int>::max();
  auto& layout = catcher.AddComponent<platform::RectLayout>();
  // Anchors at opposite corners with no size offset stretch the catcher over its whole parent area
  // at any resolution.
  layout.anchorMin = {0.0f, 0.0f};
  layout.anchorMax = {1.0f, 1.0f};
  layout.sizeDelta = {0.0f, 0.0f};
  auto& backdrop = catcher.AddComponent<platform::Image>();
  backdrop.color = platform::Color(0.0f, 0.0f, 0.0f, 0.85f);
  // This flag makes the image take the taps; the colour only dims what lies behind it.
  backdrop.raycastTarget = true;
  return catcher;
}

void StandInAdView::OnGUI() {
  platform::StandInAdMediation* standIn = StandIn(Service<platform::AdMediation>());
  if (!standIn) return;
  platform::Overlay& overlay = Service<platform::Overlay>();
  const auto width = static_cast<float>(overlay.screenWidth());
  const auto height = static_cast<float>(overlay.screenHeight());
  platform::GuiStyle style;
  style.alignment = platform::TextAnchor::MiddleCenter;
  // The card goes first, so the banner label is left out while a card shows.
  if (const auto placement = standIn->interstitial()) {
    style.fontSize = 32;
    overlay.Label({0, 0, width, height}, "Advert " + std::to_string(*placement) + "\nTap to close",
                  style);
  } else if (const auto banner = standIn->banner()) {
    style.fontSize = 20;
    // The strip sits on the bottom edge: on a screen 1080 high it runs from 1020 to 1080.
    overlay.Label({0, height - kBannerHeight, width, kBannerHeight},
                  "Advert " + std::to_string(*banner), style);
  }
}

}  // namespace promo
