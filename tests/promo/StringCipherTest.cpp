/*
 * Checks StringCipher in three ways: by sealing and opening texts, by opening envelopes that are
 * assembled here from the platform's own primitives, and by making sure that unusable input gives
 * an empty result with a reason. The envelope is Base64 over a 32-byte salt, a 32-byte IV and
 * padded Rijndael blocks in CBC mode. The handmade envelopes reach what Encrypt does not produce,
 * such as bad padding or invalid UTF-8 under the right pass phrase.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/crypto/Base64.h"
#include "platform/crypto/Pbkdf2.h"
#include "platform/crypto/Rijndael256.h"
#include "promo/StringCipher.h"

namespace {

using platform::Rijndael256;
using promo::StringCipher;
using Bytes = std::vector<std::uint8_t>;

constexpr std::string_view kPassPhrase = "Test7PassPhrase1";
constexpr std::size_t kBlock = Rijndael256::kBlockSize;

Bytes BytesOf(std::string_view text) { return Bytes(text.begin(), text.end()); }

// The envelope built by hand from its layout: salt, IV, then `plain` (whole blocks,
// padded or not as the test wants) in CBC.
std::string SealRawBlocks(const Bytes& plain, std::size_t keepBytes = SIZE_MAX) {
  const Bytes salt(32, 0x11);
  const Bytes iv(kBlock, 0x22);
  // The hash, the 1000 rounds and the key size must match what StringCipher uses, or no handmade
  // envelope will open.
  const auto key = platform::Pbkdf2::HmacSha1(kPassPhrase, salt, 1000, Rijndael256::kKeySize);
  const Rijndael256 cipher(std::span<const std::uint8_t, 32>(key->data(), 32));
  Bytes sealed = salt;
  sealed.insert(sealed.end(), iv.begin(), iv.end());
  Rijndael256::Block chain;
  std::copy(iv.begin(), iv.end(), chain.begin());
  for (std::size_t offset = 0; offset + kBlock <= plain.size(); offset += kBlock) {
    // In CBC each plain block is mixed with the ciphertext block before it, and the first one with
    // the IV.
    for (std::size_t i = 0; i < kBlock; ++i) chain[i] ^= plain[offset + i];
    chain = cipher.EncryptBlock(chain);
    sealed.insert(sealed.end(), chain.begin(), chain.end());
  }
  if (keepBytes < sealed.size()) sealed.resize(keepBytes);
  return platform::Base64::Encode(sealed);
}

Bytes Padded(Bytes text) {
  // The padding is 1 to 32 bytes, each holding its length: the 7 bytes of "<root/>" get 25 bytes
  // of value 25, and a text that fills its last block gets a full block of 32.
  const std::size_t padding = kBlock - text.size() % kBlock;
  text.insert(text.end(), padding, static_cast<std::uint8_t>(padding));
  return text;
}

// One block whose last bytes are `tail`, the rest 'x'.
Bytes BlockEndingIn(const Bytes& tail) {
  // The tail must fit into one block, as the subtraction is unsigned.
  Bytes block(kBlock - tail.size(), 'x');
  block.insert(block.end(), tail.begin(), tail.end());
  return block;
}

TEST(StringCipherTest, SealedTextsOpenToThemselves) {
  // The lengths 31, 32 and 33 lie around the block size and take 1, 32 and 31 bytes of padding.
  // The empty text must also give an envelope that is not empty.
  const std::string texts[] = {
      "",
      R"(<root><IDs NativePopupCount="1" Package1="https://example.com/a.b.png" DN="Pub" UR="" AUR=""/></root>)",
      "\xc3\x9c" "n" "\xc3\xaf" "c" "\xc3\xb8" "d" "\xc3\xa9" " \xf0\x9f\x8e\xaf",
      std::string(31, 'a'),
      std::string(32, 'b'),
      std::string(33, 'c'),
      std::string(500 * 1024, 'd'),
  };
  for (const auto& text : texts) {
    // Starts out filled, so that the check below proves that success clears an old message.
    std::string error = "stale";
    const std::string sealed = StringCipher::Encrypt(text, kPassPhrase, &error);
    ASSERT_FALSE(sealed.empty()) << error;
    EXPECT_TRUE(error.empty());
    EXPECT_EQ(StringCipher::Decrypt(sealed, kPassPhrase, &error), text) << error;
    EXPECT_TRUE(error.empty()) << error;
  }
}

TEST(StringCipherTest, EachSealHasItsOwnSaltAndIv) {
  const std::string first = StringCipher::Encrypt("same text", kPassPhrase);
  const std::string second = StringCipher::Encrypt("same text", kPassPhrase);
  EXPECT_NE(first, second);
  const auto a = platform::Base64::Decode(first);
  const auto b = platform::Base64::Decode(second);
  ASSERT_TRUE(a && b);
  // Bytes 0 to 31 are the salt and bytes 32 to 63 the IV.
  EXPECT_FALSE(std::equal(a->begin(), a->begin() + 32, b->begin())) << "same salt";
  EXPECT_FALSE(std::equal(a->begin() + 32, a->begin() + 64, b->begin() + 32)) << "same IV";
}

TEST(StringCipherTest, OpensAnEnvelopeBuiltFromItsLayout) {
  EXPECT_EQ(StringCipher::Decrypt(SealRawBlocks(Padded(BytesOf("<root/>"))), kPassPhrase), "<root/>");
}

TEST(StringCipherTest, WhatCannotBeDecipheredGivesAnEmptyDocumentAndAReason) {
  // 100 bytes are padded to 128 and come to 192 with salt and IV, which is 256 Base64 characters.
  // Cutting 4 leaves 125 bytes of ciphertext, not a multiple of 32; cutting 1 leaves 255
  // characters, which is not valid Base64.
  const std::string good = StringCipher::Encrypt(std::string(100, 'z'), kPassPhrase);
  std::string withStar = good;
  withStar[10] = '*';
  const struct {
    const char* name;
    std::string envelope;
    std::string_view passPhrase;
    std::string_view reason;
  } cases[] = {
      {"wrong pass phrase", good, "Wrong7PassPhrase", "pass phrase"},
      {"empty", "", kPassPhrase, "shorter than salt and IV"},
      {"truncated by a group", good.substr(0, good.size() - 4), kPassPhrase, "32-byte blocks"},
      {"truncated mid-group", good.substr(0, good.size() - 1), kPassPhrase, "Base64"},
      {"character outside the alphabet", withStar, kPassPhrase, "Base64"},
      {"line break after it", good + "\n", kPassPhrase, "Base64"},
      {"salt and IV only", SealRawBlocks({}), kPassPhrase, "no ciphertext"},
      {"shorter than salt and IV", SealRawBlocks({}, 63), kPassPhrase, "shorter than salt and IV"},
      {"padding 0", SealRawBlocks(BlockEndingIn({0})), kPassPhrase, "padding"},
      {"padding 33", SealRawBlocks(BlockEndingIn({33})), kPassPhrase, "padding"},
      {"padding inconsistent", SealRawBlocks(BlockEndingIn({1, 3, 3})), kPassPhrase, "padding"},
      {"overlong UTF-8", SealRawBlocks(Padded({0xc0, 0xaf})), kPassPhrase, "UTF-8"},
      {"UTF-16 surrogate", SealRawBlocks(Padded({0xed, 0xa0, 0x80})), kPassPhrase, "UTF-8"},
      {"above U+10FFFF", SealRawBlocks(Padded({0xf4, 0x90, 0x80, 0x80})), kPassPhrase, "UTF-8"},
      {"lone continuation byte", SealRawBlocks(Padded({'a', 0x80})), kPassPhrase, "UTF-8"},
      {"cut sequence", SealRawBlocks(Padded({'a', 0xe2, 0x82})), kPassPhrase, "UTF-8"},
      {"over 1 MB", std::string(StringCipher::kMaxTextBytes + 4, 'A'), kPassPhrase, "1 MB"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_EQ(StringCipher::Decrypt(c.envelope, c.passPhrase, &error), "") << c.name;
    // An empty result alone is ambiguous, since an empty text can be sealed too; the reason is
    // what marks a failure.
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
  }
}

TEST(StringCipherTest, RefusesToSealWhatCouldNotBeOpened) {
  std::string error;
  EXPECT_EQ(StringCipher::Encrypt("a\xff", kPassPhrase, &error), "");
  EXPECT_NE(error.find("UTF-8"), std::string::npos) << error;
  // The cap applies to the finished envelope: 819200 bytes grow to 819296 with padding, salt and
  // IV, and Base64 makes that 1092396 characters, although the text itself is below 1 MB.
  EXPECT_EQ(StringCipher::Encrypt(std::string(800 * 1024, 'a'), kPassPhrase, &error), "");
  EXPECT_NE(error.find("1 MB"), std::string::npos) << error;
}

}  // namespace
