#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

namespace promo {

/// Draws what the stand-in mediation service shows: a banner strip along the bottom and a
/// full-screen card, closed by a tap or by the service's own time-out. With a real
/// mediation library, which draws its adverts itself, it draws nothing. While the card
/// shows, a screen-wide catcher above every canvas keeps taps from the buttons under it.
class StandInAdView : public platform::Cloneable<StandInAdView> {
 private:
  void Update() override;
  void LateUpdate() override;
  void OnGUI() override;

  platform::GameObject& CreateTapCatcher();

  platform::Ref<platform::GameObject> tapCatcher_;
};

}  // namespace promo
