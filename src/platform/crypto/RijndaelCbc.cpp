#include "platform/crypto/RijndaelCbc.h"

#include <algorithm>
#include <cstddef>

namespace platform {

namespace {

constexpr std::size_t kBlock = Rijndael256::kBlockSize;

std::optional<RijndaelCbc::Bytes> Fail(std::string* error, const char* reason) {
  if (error) *error = reason;
  return std::nullopt;
}

// PKCS#7: the last byte n (1 to 32) and the n bytes it covers all equal n. Every
// candidate byte is compared, so the time taken does not depend on where it fails.
bool PaddingIsValid(std::span<const std::uint8_t> lastBlock) {
  const std::uint8_t count = lastBlock.back();
  if (count == 0 || count > kBlock) return false;
  std::uint8_t mismatch = 0;
  for (std::size_t i = 0; i < kBlock; ++i) {
    const bool covered = kBlock - i <= count;
    mismatch |= static_cast<std::uint8_t>(covered * (lastBlock[i] ^ count));
  }
  return mismatch == 0;
}

}  // namespace

RijndaelCbc::RijndaelCbc(Rijndael256::KeyView key) : cipher_(key) {
}

RijndaelCbc::Bytes RijndaelCbc::Encrypt(std::span<const std::uint8_t> plain, IvView iv) const {
  const std::size_t padding = kBlock - plain.size() % kBlock;
  Bytes padded(plain.begin(), plain.end());
  padded.insert(padded.end(), padding, static_cast<std::uint8_t>(padding));

  Bytes out(padded.size());
  Rijndael256::Block chain;
  std::copy(iv.begin(), iv.end(), chain.begin());
  for (std::size_t offset = 0; offset < padded.size(); offset += kBlock) {
    for (std::size_t i = 0; i < kBlock; ++i) chain[i] ^= padded[offset + i];
    chain = cipher_.EncryptBlock(chain);
    std::copy(chain.begin(), chain.end(), out.begin() + offset);
  }
  return out;
}

std::optional<RijndaelCbc::Bytes> RijndaelCbc::Decrypt(std::span<const std::uint8_t> cipher,
                                                       IvView iv, std::string* error) const {
  if (cipher.empty()) return Fail(error, "the ciphertext is empty");
  if (cipher.size() % kBlock != 0) {
    return Fail(error, "the ciphertext is not a whole number of 32-byte blocks");
  }

  Bytes out(cipher.size());
  std::span<const std::uint8_t> previous = iv;
  for (std::size_t offset = 0; offset < cipher.size(); offset += kBlock) {
    const auto block = cipher.subspan(offset).first<kBlock>();
    const Rijndael256::Block plain = cipher_.DecryptBlock(block);
    for (std::size_t i = 0; i < kBlock; ++i) out[offset + i] = plain[i] ^ previous[i];
    previous = block;
  }

  if (!PaddingIsValid(std::span(out).last(kBlock))) return Fail(error, "the padding is invalid");
  out.resize(out.size() - out.back());
  return out;
}

}  // namespace platform
