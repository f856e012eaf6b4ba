#pragma once

#include <cstdint>
#include <limits>
#include <string_view>

#include "platform/device/SettingsStore.h"

namespace core {

/// `a + b`, held at the ends of the 32-bit range instead of overflowing.
inline std::int32_t SaturatingAdd(std::int64_t a, std::int64_t b) {
  const std::int64_t sum = a + b;
  if (sum > std::numeric_limits<std::int32_t>::max())
    return std::numeric_limits<std::int32_t>::max();
  if (sum < std::numeric_limits<std::int32_t>::min())
    return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(sum);
}

/// Adds to a stored integer and returns the new value. The settings file is
/// outside input: a stored count at the top of the range stays there rather
/// than wrapping to a negative balance.
inline std::int32_t AddToStored(platform::SettingsStore& store, std::string_view key,
                                std::int64_t amount) {
  const std::int32_t value = SaturatingAdd(store.GetInt(key), amount);
  store.SetInt(key, value);
  return value;
}

}  // namespace core
