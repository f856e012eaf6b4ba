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

  static constexpr std::string_view kStoreLinkPrefixKey = "StoreLinkPrefix";

  /// The store's link for an app, to which its package id is appended.
  static std::string StoreLinkPrefix(const platform::SettingsStore& store);
  /// StoreLinkPrefix followed by the id; empty for an id that breaks the package id rule.
  static std::string StoreLink(const platform::SettingsStore& store, std::string_view packageId);

 private:
  static constexpr std::string_view kBuiltInCipherPasswords = "Fq7Lm2Xc9RtW4vKp";
  static constexpr std::string_view kBuiltInStoreLinkPrefix =
      "https://play.google.com/store/apps/details?id=";
};

}  // namespace promo
