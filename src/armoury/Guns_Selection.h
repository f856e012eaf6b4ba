#pragma once

#include <cstdint>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Routine.h"
#include "platform/ui/Text.h"

namespace armoury {

/// The armoury screen: browsing the guns one at a time, buying them with the
/// stored cash and choosing one, which the gameplay scene then shows.
class Guns_Selection : public platform::Cloneable<Guns_Selection> {
 public:
  static constexpr float kBrowseWait = 0.001f;
  static constexpr float kMessageSeconds = 3.0f;
  /// The browse buttons' wrap and the gun buttons assume six guns, 0 to 5.
  static constexpr std::int32_t kLastShownGun = 5;

  // Scene-set fields
  platform::Ref<platform::GameObject> GunsPrefebs;
  platform::Ref<platform::GameObject> GunsBuy;
  std::vector<platform::Ref<platform::GameObject>> Gun_Model;
  /// One per gun, in the order of the models.
  std::vector<platform::Ref<platform::GameObject>> Gun_Specification;
  /// Index of the chosen gun; not stored, so every run starts with gun 0.
  static inline std::int32_t g_no = 0;
  platform::Ref<platform::GameObject> Selectbtn;
  platform::Ref<platform::GameObject> PurchasedText;
  platform::Ref<platform::GameObject> LowCashText;
  platform::Ref<platform::GameObject> LockImage;
  /// Unused; kept as the scene sets it.
  std::int32_t ModleNum = 0;
  platform::Ref<platform::Text> cash;
  platform::Ref<platform::Text> CashRequired;

  /// The browse routines and textoff, for their starts and delayed calls by name.
  const platform::ComponentOperations& Operations() const override;

  // Buttons
  /// The next gun, or gun 0 from the last model.
  void NextModleBtn();
  /// The previous gun, or the last shown gun from gun 0.
  void PreviousModleBtn();
  /// Jumps to a gun's details panel (one button per gun); the models stay.
  void Select_Gun(int Gun);
  /// Shows the screen again with the owned or locked state of the current gun.
  void Guns_Selected();
  /// Buys the current gun with the stored cash, or says the cash is too low.
  void buy_Guns();

  /// The owned or locked state of the current gun.
  void GunCheck();
  /// Hides both purchase messages.
  void textoff();

  platform::Routine NextGun();
  platform::Routine PreviousGun();

  /// Gun 0 always; guns 1 to 9 when their stored key holds exactly 1.
  bool IsOwned(std::int32_t gun) const;

 private:
  void Start() override;
  /// Leaving the screen never leaves a gun chosen that was not bought.
  void OnDisable() override;

  std::int32_t LastModelIndex() const;
  void ChooseGun(std::int32_t gun);
  void ShowGun(std::int32_t gun, bool shown);
  /// Shows only `gun` of every model and details panel.
  void JumpTo(std::int32_t gun);
  /// One browse step from the current gun to `gun`.
  void StepTo(std::int32_t gun);
  void WrapToFirst();
  void WrapToLast();
  void ShowOwnedState();
  void ShowLockedState();
  void ShowCash(int balance);
  void RefusePurchase();
  void PlayClickSound();

  // The gun to fall back on when the screen is left on one not owned.
  std::int32_t lastOwnedGun_ = 0;
};

}  // namespace armoury
