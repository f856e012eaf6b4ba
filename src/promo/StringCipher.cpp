/*
 * Seals text into a Base64 envelope of salt, IV and ciphertext, and opens such envelopes again.
 * Both directions get their key from CipherFor, using the pass phrase and the salt that travels in
 * the envelope, so they have to agree on the sizes and the iteration count. Failures leave through
 * Fail as an empty string with a reason. Success clears the error, which is how a caller
 * recognises a text that is really empty.
 */
#include "promo/StringCipher.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/crypto/Base64.h"
#include "platform/crypto/Pbkdf2.h"
#include "platform/crypto/Rijndael256.h"
#include "platform/crypto/RijndaelCbc.h"
#include "platform/crypto/SecureRandom.h"

namespace promo {

namespace {

using platform::Rijndael256;
using platform::RijndaelCbc;
using Bytes = std::vector<std::uint8_t>;

constexpr std::size_t kSaltBytes = 32;
constexpr std::size_t kIvBytes = Rijndael256::kBlockSize;
// Part of the format, like the two sizes above: a changed value derives another key, and existing
// envelopes no longer open.
constexpr int kIterations = 1000;

std::string Fail(std::string* error, std::string_view reason) {
  // The error pointer is optional; a caller that passes null sees only the empty string.
  if (error) *error = reason;
  return {};
}

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsUtf8(std::span<const std::uint8_t> text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const std::uint8_t lead = text[i];
    std::size_t length = 0;
    // The usual range of a continuation byte, narrowed below for four lead bytes.
    std::uint8_t low = 0x80;
    std::uint8_t high = 0xbf;
    if (lead < 0x80) {
      ++i;
      continue;
    }
    // 0xc0 and 0xc1 are left out because they could only begin overlong forms.
    if (lead >= 0xc2 && lead <= 0xdf) {
      length = 2;
    } else if (lead >= 0xe0 && lead <= 0xef) {
      length = 3;
      // After 0xe0 a lower byte would encode something under U+0800, which fits in two bytes.
      // After 0xed a byte from 0xa0 up would give a surrogate: ed a0 80 is U+D800.
      if (lead == 0xe0) low = 0xa0;
      if (lead == 0xed) high = 0x9f;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
      length = 4;
      // The same limits for four bytes: f0 8f would be overlong, and f4 90 would begin at
      // U+110000.
      if (lead == 0xf0) low = 0x90;
      if (lead == 0xf4) high = 0x8f;
    } else {
      return false;
    }
    // Has to precede the reads of the following bytes. i is below the size here, so the
    // subtraction cannot wrap.
    if (text.size() - i < length) return false;
    // Only the first continuation byte has a narrowed range.
    if (text[i + 1] < low || text[i + 1] > high) return false;
    for (std::size_t k = 2; k < length; ++k) {
      if (text[i + k] < 0x80 || text[i + k] > 0xbf) return false;
    }
    i += length;
  }
  return true;
}

std::span<const std::uint8_t> BytesOf(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

std::optional<RijndaelCbc> CipherFor(std::string_view passPhrase, std::span<const std::uint8_t> salt) {
  const auto key = platform::Pbkdf2::HmacSha1(passPhrase, salt, kIterations, Rijndael256::kKeySize);
  if (!key) return std::nullopt;
  return RijndaelCbc(std::span<const std::uint8_t, Rijndael256::kKeySize>(key->data(), key->size()));
}

// Padding adds at least one byte, so a text of exactly one block takes two. For 32 bytes the
// sealed part is 32 + 32 + 64 = 128, and Base64 makes it 130 / 3 * 4 = 172 characters.
std::size_t EnvelopeLength(std::size_t plainBytes) {
  const std::size_t sealed =
      kSaltBytes + kIvBytes + (plainBytes / Rijndael256::kBlockSize + 1) * Rijndael256::kBlockSize;
  return (sealed + 2) / 3 * 4;
}

}  // namespace

std::string StringCipher::Encrypt(std::string_view plainText, std::string_view passPhrase,
                                  std::string* error) {
  // The plain length is tested first, which also keeps the sums in EnvelopeLength from
  // overflowing.
  if (plainText.size() > kMaxTextBytes || EnvelopeLength(plainText.size()) > kMaxTextBytes) {
    return Fail(error, "the text is too long: its envelope would exceed 1 MB");
  }
  if (!IsUtf8(BytesOf(plainText))) return Fail(error, "the text is not UTF-8");

  Bytes sealed(kSaltBytes + kIvBytes);
  // One call fills salt and IV together, so each envelope gets its own key and IV even for a
  // repeated text.
  if (!platform::SecureRandom::Fill(sealed)) return Fail(error, "no random bytes for salt and IV");
  const auto salt = std::span(sealed).first(kSaltBytes);
  const auto cipher = CipherFor(passPhrase, salt);
  if (!cipher) return Fail(error, "the key could not be derived");

  const auto iv = std::span<const std::uint8_t, kIvBytes>(sealed.data() + kSaltBytes, kIvBytes);
  const Bytes body = cipher->Encrypt(BytesOf(plainText), iv);
  // The insert may move the buffer, so salt and iv, which point into it, must not be used after
  // this.
  sealed.insert(sealed.end(), body.begin(), body.end());
  if (error) error->clear();
  return platform::Base64::Encode(sealed);
}

std::string StringCipher::Decrypt(std::string_view cipherText, std::string_view passPhrase,
                                  std::string* error) {
  if (cipherText.size() > kMaxTextBytes) return Fail(error, "the envelope is over 1 MB");
  const auto sealed = platform::Base64::Decode(cipherText);
  if (!sealed) return Fail(error, "the envelope is not Base64");
  // Has to come before the spans below, which assume that salt and IV are present in full.
  if (sealed->size() < kSaltBytes + kIvBytes) return Fail(error, "the envelope is shorter than salt and IV");

  const auto salt = std::span(*sealed).first(kSaltBytes);
  const auto iv = std::span<const std::uint8_t, kIvBytes>(sealed->data() + kSaltBytes, kIvBytes);
  const auto body = std::span(*sealed).subspan(kSaltBytes + kIvBytes);
  // Judged by length before the costly key derivation.
  if (body.empty()) return Fail(error, "the envelope holds no ciphertext");
  if (body.size() % Rijndael256::kBlockSize != 0) {
    return Fail(error, "the ciphertext is not a whole number of 32-byte blocks");
  }

  const auto cipher = CipherFor(passPhrase, salt);
  if (!cipher) return Fail(error, "the key could not be derived");
  std::string reason;
  const auto plain = cipher->Decrypt(body, iv, &reason);
  // A wrong pass phrase mostly shows up as bad padding here. If the padding happens to fit, the
  // UTF-8 test below is likely to refuse the garbled text.
  if (!plain) return Fail(error, reason + " (or the pass phrase is wrong)");
  if (!IsUtf8(*plain)) return Fail(error, "the text is not UTF-8 (or the pass phrase is wrong)");
  if (error) error->clear();
  return std::string(plain->begin(), plain->end());
}

}  // namespace promo
