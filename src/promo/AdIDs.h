#pragma once

#include <string>

namespace promo {

/// What the promotion knows about this app and the last document it parsed.
class AdIDs {
 public:
  /// `NativePopupCount` of the last `IDs` element parsed.
  static inline int NativePopupCount = 0;
  static inline std::string AppName;
  static inline std::string AppBundleID;
};

}  // namespace promo
