#pragma once

#include <cstddef>
#include <string_view>

namespace platform {

/// The one rule for app package ids, which become file names and store links.
class PackageId {
 public:
  static constexpr std::size_t kMaxLength = 255;

  /// True for a non-empty id of letters, digits, '.' and '_' within kMaxLength.
  static bool IsValid(std::string_view id);
};

}  // namespace platform
