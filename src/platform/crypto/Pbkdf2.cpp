#include "platform/crypto/Pbkdf2.h"

#include <openssl/evp.h>

#include <climits>

namespace platform {

std::optional<Pbkdf2::Bytes> Pbkdf2::HmacSha1(std::string_view passPhrase,
                                              std::span<const std::uint8_t> salt,
                                              int iterations, std::size_t length) {
  constexpr auto kIntMax = static_cast<std::size_t>(INT_MAX);
  if (iterations < 1 || length == 0 || length > kIntMax || passPhrase.size() > kIntMax ||
      salt.size() > kIntMax) {
    return std::nullopt;
  }
  Bytes key(length);
  const int ok = PKCS5_PBKDF2_HMAC_SHA1(passPhrase.data(), static_cast<int>(passPhrase.size()),
                                        salt.data(), static_cast<int>(salt.size()), iterations,
                                        static_cast<int>(length), key.data());
  if (ok != 1) return std::nullopt;
  return key;
}

}  // namespace platform
