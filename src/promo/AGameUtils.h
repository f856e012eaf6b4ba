#pragma once

#include <string>

namespace platform {
class SettingsStore;
}

namespace promo {

/// The promotion's configuration values.
class AGameUtils {
 public:
  /// This app's own package id, from the platform; empty until the loader starts.
  static inline std::string PACKAGE_NAME;
  /// The publisher name for links to its other apps, from the document's `DN`.
  static inline std::string MORE_APPS_DN;

  /// The envelope's pass phrase: a setting, never a constant here. Never log it.
  static std::string Cipher_Passwords(const platform::SettingsStore& store);
};

}  // namespace promo
