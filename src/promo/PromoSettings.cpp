#include "promo/PromoSettings.h"

#include "platform/base/Log.h"
#include "platform/device/SettingsStore.h"

namespace promo {

std::string PromoSettings::CipherPasswords(const platform::SettingsStore& store) {
  std::string passPhrase = store.GetString(kCipherPasswordsKey, kBuiltInCipherPasswords);
  if (passPhrase.empty()) {
    platform::Log::Write("PromoSettings: the stored Cipher_Passwords is empty; the built-in one is used");
    passPhrase = kBuiltInCipherPasswords;
  }
  return passPhrase;
}

}  // namespace promo
