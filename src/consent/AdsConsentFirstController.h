#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Routine.h"

namespace platform {
class SettingsStore;
}

namespace consent {

/// The opening scene: the splash image and, until the player has agreed once, the two
/// consent panels; after the agreement a banner and, 6 s later, the main menu.
class AdsConsentFirstController : public platform::Cloneable<AdsConsentFirstController> {
 public:
  static constexpr int kMainMenuBuildIndex = 1;
  static constexpr float kMainMenuDelay = 6.0f;
  static constexpr int kBannerPlacement = 0;
  static constexpr std::string_view kSplashFile = "UserSplash.jpg";
  static constexpr std::string_view kConsent1File = "ConsentS1.jpg";
  static constexpr std::string_view kConsent2File = "ConsentS2.jpg";
  static constexpr float kPixelsPerUnit = 128.0f;
  static constexpr std::size_t kMaxImageBytes = 8 * 1024 * 1024;

  // Scene-set fields
  /// The consent panel with its box not ticked; it receives the first consent image.
  platform::Ref<platform::GameObject> consentad_untickpanel;
  /// The consent panel with its box ticked; it receives the second consent image.
  platform::Ref<platform::GameObject> consenttad_tickpanel;
  platform::Ref<platform::GameObject> UserSplash;
  /// The path of the consent image and of the splash image last loaded.
  std::string imagePath1;
  std::string imagePath2;

  // Buttons
  void On_tickbutton();
  void On_Untickbutton();
  void On_consentokbutton();
  void On_consentokMainbutton();
  void On_withdraw();
  /// Stores the player's answer: 1 agreed, 0 not (yet) or withdrawn. Any screen may offer it.
  static void StoreAnswer(platform::SettingsStore& store, int answer);

 private:
  void Start() override;

  // Images
  void UserSplashScreen();
  void Consent1Load();
  void Consent2Load();
  /// Puts the image on the panel's image widget, or logs "filenotfound" and the reason.
  void LoadImage(std::string_view file, const platform::Ref<platform::GameObject>& panel,
                 std::string& path);
  /// The streaming-assets folder of this game, or nullopt with the reason.
  std::optional<std::filesystem::path> ImageFolder(std::string* error) const;

  // The way out
  bool Agreed() const;
  void StartWaitForMainMenu();
  platform::Routine WaitForMainMenu();

  bool waiting_ = false;
};

}  // namespace consent
