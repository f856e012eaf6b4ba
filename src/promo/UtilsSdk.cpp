#include "promo/UtilsSdk.h"

#include "platform/base/Log.h"
#include "platform/device/Reachability.h"

namespace promo {

void UtilsSdk::Log(std::string_view msg) {
  if (isDebugOn) platform::Log::Write(msg);
}

bool UtilsSdk::IsNetworkAvailable(const platform::Reachability& reachability) {
  return reachability.IsReachable();
}

}  // namespace promo
