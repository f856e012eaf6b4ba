#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Slider.h"
#include "scenes/MarksmanRules.h"
#include "weapon/FirstPersonLook.h"
#include "weapon/Gun.h"

namespace scenes {

/// Works the player's rifle on the demo range until the player takes it: aims
/// at the nearest standing figure's head, fires once the aim mark is green,
/// waits for the bullet camera to hand the scope view back, and quits the app
/// once the range is clear. A click or the zoom button gives the rifle to the
/// player, who then fires, zooms and looks around with it.
class DemoMarksman : public platform::Cloneable<DemoMarksman> {
 public:
  platform::Ref<weapon::Gun> gun;
  platform::Ref<weapon::FirstPersonLook> look;
  platform::Ref<platform::Slider> zoom;
  /// Shown exactly while the scope view is: the bullet camera films without it.
  platform::Ref<platform::GameObject> scopeHud;
  /// Game seconds between the scope view's return and the next aim.
  float secondsBetweenShots = MarksmanRules::kSecondsBetweenShots;
  /// Game seconds the aim settles before the trigger.
  float settleSeconds = MarksmanRules::kSettleSeconds;

  const platform::ComponentOperations& Operations() const override;
  void Aim();
  void Pull();

 private:
  void Start() override;
  void Update() override;
  void OnGUI() override;

  bool PlayerTookTheRifle();
  void PlayerControls();
  platform::GameObject* NearestStanding() const;

  platform::Ref<platform::GameObject> target_;
  int shots_ = 0;
  bool waitingForShow_ = false;
  bool playerHasRifle_ = false;
};

}  // namespace scenes
