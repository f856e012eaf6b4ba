#pragma once

#include "platform/scene/Component.h"

namespace promo {

/// Draws what the stand-in mediation service shows: a banner strip along the bottom and a
/// full-screen card, closed by a tap or by the service's own time-out. With a real
/// mediation library, which draws its adverts itself, it draws nothing.
class StandInAdView : public platform::Cloneable<StandInAdView> {
 private:
  void Update() override;
  void OnGUI() override;
};

}  // namespace promo
