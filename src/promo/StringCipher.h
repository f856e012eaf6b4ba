#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace promo {

/// The envelope of the promotion configuration: Base64 of a 32-byte salt, a 32-byte
/// IV and the UTF-8 text in Rijndael-256 CBC with PKCS#7 padding, under a key
/// derived from a pass phrase with PBKDF2-HMAC-SHA1 (1000 iterations, 32 bytes).
class StringCipher {
 public:
  /// Neither an envelope nor a text beyond this is taken.
  static constexpr std::size_t kMaxTextBytes = 1 << 20;

  /// The sealed text; empty (and `error`, if given, says why) when the text is not
  /// UTF-8, its envelope would exceed the cap or the random source failed.
  static std::string Encrypt(std::string_view plainText, std::string_view passPhrase,
                             std::string* error = nullptr);

  /// The opened text. Empty when it cannot be deciphered: over the cap, not strict
  /// Base64, shorter than salt and IV, no whole blocks, bad padding (a wrong pass
  /// phrase shows as that) or not UTF-8; `error`, if given, says which, and stays
  /// empty on success. The envelope is checked whole before anything is used.
  static std::string Decrypt(std::string_view cipherText, std::string_view passPhrase,
                             std::string* error = nullptr);
};

}  // namespace promo
