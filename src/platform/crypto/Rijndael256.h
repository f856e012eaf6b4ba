#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace platform {

/// Rijndael with a 256-bit block and a 256-bit key (14 rounds). Not AES: AES fixes
/// the block at 128 bits, and no maintained library offers this block size.
class Rijndael256 {
 public:
  static constexpr std::size_t kBlockSize = 32;
  static constexpr std::size_t kKeySize = 32;
  using Block = std::array<std::uint8_t, kBlockSize>;
  using BlockView = std::span<const std::uint8_t, kBlockSize>;
  using KeyView = std::span<const std::uint8_t, kKeySize>;

  explicit Rijndael256(KeyView key);

  Block EncryptBlock(BlockView plain) const;
  Block DecryptBlock(BlockView cipher) const;

 private:
  static constexpr int kRounds = 14;

  std::array<Block, kRounds + 1> roundKeys_{};
};

}  // namespace platform
