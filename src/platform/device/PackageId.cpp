#include "platform/device/PackageId.h"

#include <algorithm>

namespace platform {

bool PackageId::IsValid(std::string_view id) {
  if (id.empty() || id.size() > kMaxLength) return false;
  // ASCII by hand: <cctype> would follow the locale.
  return std::all_of(id.begin(), id.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '_';
  });
}

}  // namespace platform
