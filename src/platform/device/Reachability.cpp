#include "platform/device/Reachability.h"

#include <cstdlib>
#include <string_view>

namespace platform {

namespace {

bool OfflineRequested() {
  const char* value = std::getenv("SNIPER_OFFLINE");
  return value && std::string_view(value) == "1";
}

}  // namespace

Reachability::Reachability() : reachable_(!OfflineRequested()) {
}

}  // namespace platform
