/*
 * Steps an index through a table of guns, shows the matching model and details panel, and sells
 * guns against a cash balance in the settings store. The index g_no is static and outlives the
 * screen object, while ownership is read from the store whenever it is asked for. Browsing and
 * selecting go through ChooseGun, which also remembers the last owned gun; OnDisable puts that one
 * back if the screen is left on a gun not owned. A browse step hides the old gun, moves the index,
 * shows the new one and then lets GunCheck set the buttons, in that order.
 */
#include "armoury/Guns_Selection.h"

#include <array>
#include <string>
#include <string_view>

#include "core/ButtonClick.h"
#include "core/ProgressKeys.h"
#include "core/SceneRefs.h"
#include "platform/base/Log.h"
#include "platform/device/SettingsStore.h"
#include "platform/scene/World.h"

namespace armoury {

namespace {

using core::ProgressKeys;
using platform::ComponentOperations;

// A gun's number is its index in kGuns, so the rows can't be reordered without changing what g_no
// means.
struct GunRow {
  std::string_view ownedKey;  // empty: always owned
  std::string_view priceLabel;
  int price;  // 0: not sold
};

// Guns 6 to 9 have labels but are never sold.
constexpr std::array<GunRow, 10> kGuns{{
    {{}, {}, 0},
    {ProgressKeys::Gun1, "$15,000", 15000},
    {ProgressKeys::Gun2, "$20,000", 20000},
    {ProgressKeys::Gun3, "$25,000", 25000},
    {ProgressKeys::Gun4, "$30,000", 30000},
    {ProgressKeys::Gun5, "$50,000", 50000},
    {ProgressKeys::Gun6, "$4500", 0},
    {ProgressKeys::Gun7, "$1500", 0},
    {ProgressKeys::Gun8, "$5000", 0},
    {ProgressKeys::Gun9, "$6000", 0},
}};

// Gun numbers can lie outside the table, so callers must handle null: 9 gives the last row, 10 and
// -1 give none.
const GunRow* RowOf(std::int32_t gun) {
  if (gun < 0 || gun >= static_cast<std::int32_t>(kGuns.size())) return nullptr;
  return &kGuns[static_cast<std::size_t>(gun)];
}

void Log(std::string_view what, std::int32_t gun) {
  platform::Log::Write(std::string(what) + std::to_string(gun));
}

}  // namespace

const ComponentOperations& Guns_Selection::Operations() const {
  // Built once, on the first call. The strings here must match those given to StartRoutine and
  // CallLater.
  static const ComponentOperations table{
      {ComponentOperations::Op("NextGun", &Guns_Selection::NextGun),
       ComponentOperations::Op("PreviousGun", &Guns_Selection::PreviousGun),
       ComponentOperations::Op("textoff", &Guns_Selection::textoff)},
      &Component::Operations()};
  return table;
}

void Guns_Selection::Start() {
  core::SetActive(GunsPrefebs, true);
  ShowCash(Service<platform::SettingsStore>().GetInt(ProgressKeys::cashin));
  ShowGun(g_no, true);
  // g_no may still hold a gun from an earlier screen, so it becomes the fallback only if owned;
  // gun 0 needs no key.
  lastOwnedGun_ = IsOwned(g_no) ? g_no : 0;
}

void Guns_Selection::OnDisable() {
  if (IsOwned(g_no)) return;
  platform::Log::Write("Gun " + std::to_string(g_no) + " is not owned: keeping gun " +
                       std::to_string(lastOwnedGun_));
  g_no = lastOwnedGun_;
}

bool Guns_Selection::IsOwned(std::int32_t gun) const {
  const GunRow* row = RowOf(gun);
  if (!row) return false;
  return row->ownedKey.empty() || Service<platform::SettingsStore>().GetInt(row->ownedKey) == 1;
}

void Guns_Selection::NextModleBtn() {
  if (g_no < LastModelIndex()) {
    StartRoutine("NextGun");
    return;
  }
  WrapToFirst();
}

void Guns_Selection::PreviousModleBtn() {
  PlayClickSound();
  if (g_no > 0) {
    StartRoutine("PreviousGun");
    return;
  }
  WrapToLast();
}

// A second tap while a routine waits starts a second routine; each one steps
// from wherever the gun is when it resumes, so two quick taps make two steps
// that stay inside the list, as two slow ones do.
platform::Routine Guns_Selection::NextGun() {
  co_await platform::WaitSeconds(kBrowseWait);
  // Tested again because g_no can move during the wait: two taps on gun 4 of six both pass the
  // button's test, the first routine steps to 5 and the second wraps to 0.
  if (g_no >= LastModelIndex()) {
    WrapToFirst();
    co_return;
  }
  StepTo(g_no + 1);
  Log("NextGun Gun no IEnumerator", g_no);
}

platform::Routine Guns_Selection::PreviousGun() {
  ShowGun(g_no, false);
  co_await platform::WaitSeconds(kBrowseWait);
  if (g_no <= 0) {
    WrapToLast();
    co_return;
  }
  StepTo(g_no - 1);
  Log("Prev Gun no IEnumerator", g_no);
}

void Guns_Selection::Select_Gun(int Gun) {
  PlayClickSound();
  if (Gun < 0) {
    Log("Select_Gun has no gun ", Gun);
    return;
  }
  ChooseGun(Gun);
  core::SetActiveAll(Gun_Specification, false);
  // A gun above 5 stays chosen, but with the panels hidden and the buttons left as they were.
  if (g_no > kLastShownGun) return;
  GunCheck();
  core::SetActiveAt(Gun_Specification, g_no, "Gun_Specification", true);
}

void Guns_Selection::Guns_Selected() {
  core::SetActive(GunsPrefebs, true);
  PlayClickSound();
  if (g_no >= 0 && g_no <= kLastShownGun) {
    GunCheck();
  } else {
    ShowOwnedState();
  }
}

void Guns_Selection::buy_Guns() {
  const GunRow* row = RowOf(g_no);
  // Price 0 covers gun 0 and guns 6 to 9, so they are refused before ownership is looked at.
  if (!row || row->price == 0) {
    RefusePurchase();
    return;
  }
  // The buy button may still show when the screen opens on an owned gun.
  if (IsOwned(g_no)) {
    ShowOwnedState();
    return;
  }
  platform::SettingsStore& store = Service<platform::SettingsStore>();
  const int balance = store.GetInt(ProgressKeys::cashin);
  // Cash equal to the price is enough: $20,000 buys gun 2 and leaves 0.
  if (balance < row->price) {
    RefusePurchase();
    return;
  }
  store.SetInt(ProgressKeys::cashin, balance - row->price);
  store.SetInt(row->ownedKey, 1);
  // Makes the bought gun the fallback at once, as ChooseGun ran while it was still locked.
  lastOwnedGun_ = g_no;
  ShowCash(balance - row->price);
  ShowOwnedState();
  core::SetActive(PurchasedText, true);
  CallLater("textoff", kMessageSeconds);
}

void Guns_Selection::GunCheck() {
  if (IsOwned(g_no)) {
    ShowOwnedState();
    return;
  }
  ShowLockedState();
  if (const GunRow* row = RowOf(g_no)) core::SetText(CashRequired, std::string(row->priceLabel));
}

void Guns_Selection::textoff() {
  core::SetActive(PurchasedText, false);
  core::SetActive(LowCashText, false);
}

std::int32_t Guns_Selection::LastModelIndex() const {
  // Cast before subtracting, so an empty list gives -1 rather than a huge unsigned value, and the
  // next button then wraps.
  return static_cast<std::int32_t>(Gun_Model.size()) - 1;
}

void Guns_Selection::ChooseGun(std::int32_t gun) {
  g_no = gun;
  if (IsOwned(gun)) lastOwnedGun_ = gun;
}

void Guns_Selection::ShowGun(std::int32_t gun, bool shown) {
  core::SetActiveAt(Gun_Model, gun, "Gun_Model", shown);
  core::SetActiveAt(Gun_Specification, gun, "Gun_Specification", shown);
}

void Guns_Selection::JumpTo(std::int32_t gun) {
  for (std::size_t i = 0; i < Gun_Model.size(); ++i) ShowGun(static_cast<std::int32_t>(i), false);
  ShowGun(gun, true);
  ChooseGun(gun);
}

void Guns_Selection::StepTo(std::int32_t gun) {
  ShowGun(g_no, false);
  ChooseGun(gun);
  ShowGun(g_no, true);
  GunCheck();
}

void Guns_Selection::WrapToFirst() {
  JumpTo(0);
  Log("Next Gun no", g_no);
  GunCheck();
}

void Guns_Selection::WrapToLast() {
  // Goes to gun 5 whatever the number of models, unlike NextGun, which measures Gun_Model.
  JumpTo(kLastShownGun);
  GunCheck();
  Log("Prev Gun no", g_no);
}

void Guns_Selection::ShowOwnedState() {
  core::SetActive(GunsBuy, false);
  core::SetActive(Selectbtn, true);
  core::SetActive(LockImage, false);
  core::SetText(CashRequired, "");
}

void Guns_Selection::ShowLockedState() {
  core::SetActive(GunsBuy, true);
  core::SetActive(Selectbtn, false);
  core::SetActive(LockImage, true);
}

void Guns_Selection::ShowCash(int balance) {
  core::SetText(cash, "$ " + std::to_string(balance));
}

void Guns_Selection::RefusePurchase() {
  core::SetActive(LowCashText, true);
  CallLater("textoff", kMessageSeconds);
}

void Guns_Selection::PlayClickSound() {
  core::PlayButtonClick(world());
}

}  // namespace armoury
