#include "platform/device/AppIdentity.h"

#include <fmt/format.h>

#include "platform/base/Log.h"
#include "platform/device/PackageId.h"

namespace platform {

bool AppIdentity::SetPackageId(std::string_view id) {
  if (!PackageId::IsValid(id)) {
    Log::Write(fmt::format("AppIdentity: ignored a malformed package id ({} bytes)", id.size()));
    return false;
  }
  packageId_ = id;
  return true;
}

bool AppIdentity::isAndroid() const {
#ifdef __ANDROID__
  return true;
#else
  return false;
#endif
}

std::string_view AppIdentity::platformName() const {
#if defined(__ANDROID__)
  return "Android";
#elif defined(__linux__)
  return "Linux";
#else
  return "Desktop";
#endif
}

}  // namespace platform
