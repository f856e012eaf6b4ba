#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/crypto/Rijndael256.h"

namespace platform {

/// Rijndael256 in CBC mode with PKCS#7 padding to whole 32-byte blocks.
class RijndaelCbc {
 public:
  using Bytes = std::vector<std::uint8_t>;
  using IvView = std::span<const std::uint8_t, Rijndael256::kBlockSize>;

  explicit RijndaelCbc(Rijndael256::KeyView key);

  /// Always pads, so the result is one to 32 bytes longer than `plain`.
  Bytes Encrypt(std::span<const std::uint8_t> plain, IvView iv) const;

  /// Empty when the text cannot be deciphered: empty, not whole blocks, or with a
  /// padding of 0, over 32 or whose bytes disagree. `error` (if given) says which.
  std::optional<Bytes> Decrypt(std::span<const std::uint8_t> cipher, IvView iv,
                               std::string* error = nullptr) const;

 private:
  Rijndael256 cipher_;
};

}  // namespace platform
