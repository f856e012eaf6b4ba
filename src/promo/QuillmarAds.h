#pragma once

#include <string>
#include <vector>

namespace promo {

/// The promotion state shared for the whole run: the document last accepted, the
/// promotion list built from it and the stage addresses.
class QuillmarAds {
 public:
  /// Icon addresses of the promoted apps that are not installed, in document order.
  static inline std::vector<std::string> arlist;
};

}  // namespace promo
