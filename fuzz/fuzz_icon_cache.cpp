#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "promo/IconCache.h"

using promo::IconCache;

// Downloaded or cached icon bytes either give an icon within the icon limits whose pixels
// match its size, or a reason; never anything in between.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  const auto icon = IconCache::Decode(std::span(data, size), &error);
  if (!icon) {
    if (error.empty()) std::abort();
    return 0;
  }
  const bool inLimits = icon->width > 0 && icon->height > 0 &&
                        icon->width <= IconCache::kMaxIconSide &&
                        icon->height <= IconCache::kMaxIconSide;
  if (!inLimits || icon->pixels.size() != static_cast<size_t>(icon->width) * icon->height * 4) {
    std::abort();
  }
  return 0;
}
