/*
 * Reads each setting with its built-in value as the fallback, then tests the result for emptiness
 * too, so a key stored with an empty value also ends at the built-in one.
 */
#include "promo/PromoSettings.h"

#include "platform/base/Log.h"
#include "platform/device/PackageId.h"
#include "platform/device/SettingsStore.h"

namespace promo {

std::string PromoSettings::CipherPasswords(const platform::SettingsStore& store) {
  std::string passPhrase = store.GetString(kCipherPasswordsKey, kBuiltInCipherPasswords);
  if (passPhrase.empty()) {
    // The log names the setting and leaves out the pass phrase itself.
    platform::Log::Write("PromoSettings: the stored Cipher_Passwords is empty; the built-in one is used");
    passPhrase = kBuiltInCipherPasswords;
  }
  return passPhrase;
}

std::string PromoSettings::StoreLinkPrefix(const platform::SettingsStore& store) {
  std::string prefix = store.GetString(kStoreLinkPrefixKey, kBuiltInStoreLinkPrefix);
  if (prefix.empty()) {
    platform::Log::Write("PromoSettings: the stored StoreLinkPrefix is empty; the built-in one is used");
    prefix = kBuiltInStoreLinkPrefix;
  }
  return prefix;
}

std::string PromoSettings::StoreLink(const platform::SettingsStore& store,
                                     std::string_view packageId) {
  // Checked before joining, so a malformed id never ends up in a link; callers have to treat the
  // empty result as no link.
  if (!platform::PackageId::IsValid(packageId)) return {};
  return StoreLinkPrefix(store) + std::string(packageId);
}

}  // namespace promo
