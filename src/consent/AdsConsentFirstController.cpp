#include "consent/AdsConsentFirstController.h"

#include <span>

#include "core/ProgressKeys.h"
#include "core/SceneRefs.h"
#include "platform/base/Log.h"
#include "platform/device/ImageDecoder.h"
#include "platform/device/SettingsStore.h"
#include "platform/device/StreamingAssets.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/scene/World.h"
#include "platform/ui/Image.h"
#include "promo/BrevoltAds.h"
#include "promo/GameId.h"

namespace consent {

using core::ProgressKeys;
using core::SetActive;

bool AdsConsentFirstController::Agreed() const {
  return Service<platform::SettingsStore>().GetInt(ProgressKeys::ConsentAd) != 0;
}

void AdsConsentFirstController::StoreAnswer(platform::SettingsStore& store, int answer) {
  store.SetInt(ProgressKeys::ConsentAd, answer);
}

// Paths are built here, not at creation: the stored values are read when the scene runs.
void AdsConsentFirstController::Start() {
  if (Agreed()) {
    SetActive(consentad_untickpanel, false);
    UserSplashScreen();
    StartWaitForMainMenu();
    return;
  }
  UserSplashScreen();
  Consent1Load();
  Consent2Load();
}

void AdsConsentFirstController::UserSplashScreen() {
  LoadImage(kSplashFile, UserSplash, imagePath2);
}

// The panel shows whatever became of its image, so that the player can always agree.
void AdsConsentFirstController::Consent1Load() {
  SetActive(UserSplash, false);
  LoadImage(kConsent1File, consentad_untickpanel, imagePath1);
  if (!Agreed()) SetActive(consentad_untickpanel, true);
}

void AdsConsentFirstController::Consent2Load() {
  LoadImage(kConsent2File, consenttad_tickpanel, imagePath1);
}

std::optional<std::filesystem::path> AdsConsentFirstController::ImageFolder(
    std::string* error) const {
  const auto gameId = promo::GameId::StoredFolderName(Service<platform::SettingsStore>(), error);
  if (!gameId) return std::nullopt;
  return Service<platform::StreamingAssets>().folder() / *gameId;
}

void AdsConsentFirstController::LoadImage(std::string_view file,
                                          const platform::Ref<platform::GameObject>& panel,
                                          std::string& path) {
  std::string error;
  const auto folder = ImageFolder(&error);
  if (folder) path = (*folder / file).string();
  const auto bytes =
      folder ? platform::StreamingAssets::ReadAssetFile(*folder, file, kMaxImageBytes, &error)
             : std::nullopt;
  // An image that does not decode is as good as missing.
  const auto bitmap = bytes ? platform::ImageDecoder::Decode(*bytes, &error) : std::nullopt;
  if (!bitmap) {
    platform::Log::Write("filenotfound " + std::string(file) + ": " + error);
    return;
  }
  auto texture = platform::Texture::FromBitmap(std::string(file), *bitmap);
  auto* image = panel ? panel->GetComponent<platform::Image>() : nullptr;
  if (!texture || !image) return;
  image->SetEnabled(true);
  // The picture shows as drawn, not under the tint the panel had without it.
  image->color = platform::Color::White();
  image->sprite = platform::Sprite::Create(
      texture, {0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())},
      {0.5f, 0.5f}, kPixelsPerUnit);
}

void AdsConsentFirstController::On_tickbutton() {
  SetActive(consenttad_tickpanel, true);
  SetActive(consentad_untickpanel, false);
}

void AdsConsentFirstController::On_Untickbutton() {
  SetActive(consenttad_tickpanel, false);
  SetActive(consentad_untickpanel, true);
}

void AdsConsentFirstController::On_consentokbutton() {
  SetActive(UserSplash, true);
  SetActive(consentad_untickpanel, false);
  SetActive(consenttad_tickpanel, false);
  StoreAnswer(Service<platform::SettingsStore>(), 1);
  StartWaitForMainMenu();
}

void AdsConsentFirstController::On_consentokMainbutton() {
  StoreAnswer(Service<platform::SettingsStore>(), 1);
}

void AdsConsentFirstController::On_withdraw() {
  StoreAnswer(Service<platform::SettingsStore>(), 0);
}

// A second agreement tap must not start a second wait.
void AdsConsentFirstController::StartWaitForMainMenu() {
  if (waiting_) return;
  waiting_ = true;
  StartRoutine(WaitForMainMenu());
}

platform::Routine AdsConsentFirstController::WaitForMainMenu() {
  SetActive(UserSplash, true);
  SetActive(consentad_untickpanel, false);
  SetActive(consenttad_tickpanel, false);
  promo::BrevoltAds* ads = promo::BrevoltAds::Instance(world());
  // Without a banner the menu still comes.
  if (!ads || !ads->ShowSmartBanner(kBannerPlacement)) {
    platform::Log::Write("Pre Splash Screen Fail ShowBigBannerTopLeft");
  }
  co_await platform::WaitSeconds(kMainMenuDelay);
  world().LoadScene(kMainMenuBuildIndex);
}

}  // namespace consent
