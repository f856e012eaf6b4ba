#include "promo/AGameUtils.h"

#include "promo/PromoSettings.h"

namespace promo {

std::string AGameUtils::Cipher_Passwords(const platform::SettingsStore& store) {
  return PromoSettings::CipherPasswords(store);
}

}  // namespace promo
