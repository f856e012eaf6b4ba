#pragma once

#include <string_view>

namespace platform {
class Reachability;
}

namespace promo {

/// The promotion's log switch and network test.
class UtilsSdk {
 public:
  /// Log writes only while this is set; the loader runs with it off.
  static inline bool isDebugOn = false;

  static void Log(std::string_view msg);
  /// True when the platform reports a connection a request may use.
  static bool IsNetworkAvailable(const platform::Reachability& reachability);
};

}  // namespace promo
