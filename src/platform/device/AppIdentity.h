#pragma once

#include <string>
#include <string_view>

namespace platform {

/// The product name, the package id and the platform the game runs on.
class AppIdentity {
 public:
  static constexpr std::string_view kDefaultPackageId = "com.fieldstudio.sniper";

  // The app
  /// The name players see.
  std::string_view productName() const { return "Sniper"; }
  /// The store id of this app.
  const std::string& packageId() const { return packageId_; }
  /// Replaces the package id; an id that PackageId refuses is logged and ignored.
  bool SetPackageId(std::string_view id);
  /// The build's version text.
  std::string_view version() const { return "1.0"; }

  // The platform
  /// True only in an Android build.
  bool isAndroid() const;
  /// "Android", "Linux" or "Desktop".
  std::string_view platformName() const;

 private:
  std::string packageId_{kDefaultPackageId};
};

}  // namespace platform
