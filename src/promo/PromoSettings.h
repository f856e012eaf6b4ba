#pragma once

#include <string>
#include <string_view>

namespace platform {
class SettingsStore;
}

namespace promo {

/// The cross-promotion's settings. Each has its built-in value here, and the settings
/// store replaces it when it holds one under the same key, so a publisher's new
/// value reaches the game without a new build.
class PromoSettings {
 public:
  static constexpr std::string_view kCipherPasswordsKey = "Cipher_Passwords";

  /// The pass phrase of the configuration envelope. Never log it.
  static std::string CipherPasswords(const platform::SettingsStore& store);

 private:
  static constexpr std::string_view kBuiltInCipherPasswords = "Fq7Lm2Xc9RtW4vKp";
};

}  // namespace promo
