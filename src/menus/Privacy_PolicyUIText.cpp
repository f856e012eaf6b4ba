#include "menus/Privacy_PolicyUIText.h"

#include "core/ProgressKeys.h"
#include "platform/base/Log.h"
#include "platform/device/PersistentFiles.h"
#include "platform/device/SettingsStore.h"
#include "platform/scene/World.h"
#include "promo/GameId.h"
#include "promo/PromoSettings.h"
#include "promo/StringCipher.h"

namespace menus {

namespace {

void LogSkip(const std::string& reason) {
  platform::Log::Write("Privacy_PolicyUIText: the scene's text stays: " + reason);
}

}  // namespace

std::optional<std::string> Privacy_PolicyUIText::OpenText(std::span<const std::uint8_t> bytes,
                                                          std::string_view passPhrase,
                                                          std::string* error) {
  const std::string_view sealed(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  std::string reason;
  std::string text = promo::StringCipher::Decrypt(sealed, passPhrase, &reason);
  // An empty text is what a failed opening gives too: it never replaces the scene's.
  if (reason.empty() && text.empty()) reason = "the text is empty";
  if (!reason.empty()) {
    if (error) *error = reason;
    return std::nullopt;
  }
  return text;
}

// The stored values are read here, when the scene runs, not at creation.
void Privacy_PolicyUIText::Start() {
  if (!ShouldLoad()) return;
  if (!readText) readText = ReadFile();
  if (readText) Show(*readText);
}

// The consent scene shows the text only until the player has agreed; any other scene
// shows it whenever there is one.
bool Privacy_PolicyUIText::ShouldLoad() const {
  return world().activeScene().buildIndex() != kConsentSceneBuildIndex ||
         Service<platform::SettingsStore>().GetInt(core::ProgressKeys::ConsentAd) == 0;
}

std::optional<std::string> Privacy_PolicyUIText::ReadFile() const {
  std::string error;
  const auto& store = Service<platform::SettingsStore>();
  const auto folder = promo::GameId::StoredFolderName(store, &error);
  const auto bytes =
      folder ? Service<platform::PersistentFiles>().Read(*folder, kTextFile, kMaxFileBytes, &error)
             : std::nullopt;
  auto text = bytes ? OpenText(*bytes, promo::PromoSettings::CipherPasswords(store), &error)
                    : std::nullopt;
  if (!text) LogSkip(std::string(kTextFile) + ": " + error);
  return text;
}

void Privacy_PolicyUIText::Show(const std::string& text) {
  for (std::size_t i = 0; i < privacyUI.size(); ++i) {
    if (platform::Text* widget = privacyUI[i].Get()) {
      widget->text = text;
    } else {
      platform::Log::Write("Privacy_PolicyUIText: privacyUI entry " + std::to_string(i) +
                           " is not set, skipped");
    }
  }
}

}  // namespace menus
