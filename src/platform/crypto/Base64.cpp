#include "platform/crypto/Base64.h"

#include <openssl/evp.h>

#include <algorithm>
#include <climits>
#include <cstddef>

namespace platform {

namespace {

// The value of a character of the alphabet, or -1.
int SextetOf(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

std::size_t PaddingOf(std::string_view text) {
  std::size_t padding = 0;
  while (padding < 2 && padding < text.size() && text[text.size() - 1 - padding] == '=') {
    ++padding;
  }
  return padding;
}

// EVP_DecodeBlock skips blanks and accepts '=' in odd places; this does not.
bool IsCanonical(std::string_view text, std::size_t padding) {
  if (text.size() % 4 != 0) return false;
  const std::size_t data = text.size() - padding;
  for (std::size_t i = 0; i < data; ++i) {
    if (SextetOf(text[i]) < 0) return false;
  }
  if (padding == 0) return true;
  // The bits of the last character that no byte uses must be zero.
  const int last = SextetOf(text[data - 1]);
  const int unusedMask = padding == 1 ? 0x03 : 0x0f;
  return (last & unusedMask) == 0;
}

}  // namespace

std::string Base64::Encode(std::span<const std::uint8_t> bytes) {
  std::string text;
  // EVP_EncodeBlock takes an int length: encode in slices that fit, each a multiple of 3.
  constexpr std::size_t kSlice = 3 * (1 << 20);
  for (std::size_t offset = 0; offset < bytes.size(); offset += kSlice) {
    const auto slice = bytes.subspan(offset, std::min(kSlice, bytes.size() - offset));
    const std::size_t start = text.size();
    text.resize(start + 4 * ((slice.size() + 2) / 3) + 1);
    const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data() + start),
                                        slice.data(), static_cast<int>(slice.size()));
    text.resize(start + static_cast<std::size_t>(written));
  }
  return text;
}

std::optional<Base64::Bytes> Base64::Decode(std::string_view text) {
  const std::size_t padding = PaddingOf(text);
  if (!IsCanonical(text, padding) || text.size() > static_cast<std::size_t>(INT_MAX)) {
    return std::nullopt;
  }
  Bytes bytes(text.size() / 4 * 3);
  const int decoded = EVP_DecodeBlock(bytes.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                      static_cast<int>(text.size()));
  if (decoded < 0 || static_cast<std::size_t>(decoded) != bytes.size()) return std::nullopt;
  // The count includes a zero byte for each '='.
  bytes.resize(bytes.size() - padding);
  return bytes;
}

}  // namespace platform
