#include "platform/crypto/SecureRandom.h"

#include <openssl/rand.h>

#include <algorithm>
#include <climits>
#include <cstddef>

namespace platform {

bool SecureRandom::Fill(std::span<std::uint8_t> bytes) {
  constexpr auto kSlice = static_cast<std::size_t>(INT_MAX);
  for (std::size_t offset = 0; offset < bytes.size(); offset += kSlice) {
    const std::size_t count = std::min(kSlice, bytes.size() - offset);
    if (RAND_bytes(bytes.data() + offset, static_cast<int>(count)) != 1) return false;
  }
  return true;
}

}  // namespace platform
