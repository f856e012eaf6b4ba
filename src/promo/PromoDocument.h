#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/xml/XmlDocument.h"

namespace promo {

/// The promotion configuration read from its plain document: one entry per `IDs`
/// element, in document order. Everything the document gets wrong is dropped,
/// logged and listed in `problems`; nothing in it is trusted further.
class PromoDocument {
 public:
  /// Bound of `NativePopupCount` and so of the package list read from it.
  static constexpr int kMaxPopupCount = 64;

  struct Package {
    std::string address;  // the icon's web address
    std::string id;       // its file name without the extension, a valid package id
    int number = 0;       // i of its `Package`i attribute
  };

  struct Ids {
    /// `NativePopupCount` within 0..kMaxPopupCount; 0 when absent or refused.
    int nativePopupCount = 0;
    /// The valid `Package`i entries for i = 1..nativePopupCount, in that order.
    std::vector<Package> packages;
    /// The i in 1..nativePopupCount that have no `Package`i attribute (skipped).
    std::vector<int> missingPackages;
    /// Empty when the attribute is missing, so that a stored value stays.
    std::optional<std::string> DN;
    std::optional<std::string> UR;
    std::optional<std::string> AUR;
  };

  std::vector<Ids> ids;
  /// One line per dropped or refused value, as logged.
  std::vector<std::string> problems;

  static PromoDocument Parse(const platform::XmlDocument& document);

  /// The package id of an icon address: its last segment cut before the last '.';
  /// empty when there is none or it breaks the package id rule.
  static std::string PackageIdOf(std::string_view address);

 private:
  Ids ParseIds(const platform::XmlElement& element, int index);
  int ParseCount(const platform::XmlElement& element, int index);
  void Problem(std::string line);
};

}  // namespace promo
