#pragma once

#include "platform/scene/Component.h"

namespace promo {

/// The main menu's advert: a banner the first time in the run, a full-screen advert on
/// every return after.
class BackToMainMenuAd : public platform::Cloneable<BackToMainMenuAd> {
 public:
  /// Set once the menu has shown its first banner in this run.
  static inline bool isBack = false;

  // Scene-set fields
  int placementIndex = 0;

 private:
  void OnEnable() override;
};

}  // namespace promo
