#include <gtest/gtest.h>
#if SNIPER_HAVE_MCRYPT
#include <mcrypt.h>
#endif

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/crypto/Rijndael256.h"
#include "platform/crypto/RijndaelCbc.h"

namespace platform {
namespace {

using Block = Rijndael256::Block;
using Bytes = RijndaelCbc::Bytes;

Block HexBlock(const std::string& hex) {
  Block block{};
  for (std::size_t i = 0; i < block.size(); ++i) {
    block[i] = static_cast<std::uint8_t>(std::stoi(hex.substr(2 * i, 2), nullptr, 16));
  }
  return block;
}

Block Counting(std::uint8_t start) {
  Block block;
  for (std::size_t i = 0; i < block.size(); ++i) block[i] = static_cast<std::uint8_t>(start + i);
  return block;
}

Bytes RandomBytes(std::mt19937& random, std::size_t count) {
  Bytes bytes(count);
  for (auto& byte : bytes) byte = static_cast<std::uint8_t>(random());
  return bytes;
}

struct KnownAnswer {
  const char* source;
  const char* key;
  const char* plain;
  const char* cipher;
};

// Brian Gladman's vector for Nb = Nk = 8 (as in BouncyCastle's RijndaelTest), and
// NESSIE's Rijndael-256-256 set 1, vector 0.
const KnownAnswer kKnownAnswers[] = {
    {"Gladman", "2b7e151628aed2a6abf7158809cf4f3c762e7160f38b4da56a784d9045190cfe",
     "3243f6a8885a308d313198a2e03707344a4093822299f31d0082efa98ec4e6c8",
     "a49406115dfb30a40418aafa4869b7c6a886ff31602a7dd19c889dc64f7e4e7a"},
    {"NESSIE", "8000000000000000000000000000000000000000000000000000000000000000",
     "0000000000000000000000000000000000000000000000000000000000000000",
     "e62abce069837b65309be4eda2c0e149fe56c07b7082d3287f592c4a4927a277"},
};

TEST(Rijndael256Test, MatchesPublishedVectorsBothWays) {
  for (const KnownAnswer& known : kKnownAnswers) {
    SCOPED_TRACE(known.source);
    const Block key = HexBlock(known.key);
    const Rijndael256 cipher(key);
    EXPECT_EQ(cipher.EncryptBlock(HexBlock(known.plain)), HexBlock(known.cipher));
    EXPECT_EQ(cipher.DecryptBlock(HexBlock(known.cipher)), HexBlock(known.plain));
  }
}

// NESSIE's "iterated 1000 times" value for the same set 1, vector 0.
TEST(Rijndael256Test, MatchesPublishedThousandfoldEncryption) {
  const Block key = HexBlock(kKnownAnswers[1].key);
  const Rijndael256 cipher(key);
  Block block{};
  for (int i = 0; i < 1000; ++i) block = cipher.EncryptBlock(block);
  EXPECT_EQ(block, HexBlock("16990d2f01f21a61678538bd10f1f231a1dcb8d4e73cddf6a33b5b5fa2368e14"));
  for (int i = 0; i < 1000; ++i) block = cipher.DecryptBlock(block);
  EXPECT_EQ(block, Block{});
}

#if SNIPER_HAVE_MCRYPT
// libmcrypt's rijndael-256 as a second opinion on random keys, vectors and texts;
// it does not pad, so it is given the padded text.
TEST(RijndaelCbcTest, AgreesWithLibmcrypt) {
  std::mt19937 random(15);
  for (int trial = 0; trial < 20; ++trial) {
    const Bytes key = RandomBytes(random, 32);
    const Bytes iv = RandomBytes(random, 32);
    const Bytes plain = RandomBytes(random, random() % 200);
    const std::size_t padding = 32 - plain.size() % 32;
    Bytes expected = plain;
    expected.insert(expected.end(), padding, static_cast<std::uint8_t>(padding));

    MCRYPT module = mcrypt_module_open(const_cast<char*>("rijndael-256"), nullptr,
                                       const_cast<char*>("cbc"), nullptr);
    ASSERT_NE(module, nullptr);
    Bytes ivCopy = iv;
    Bytes keyCopy = key;
    ASSERT_EQ(mcrypt_generic_init(module, keyCopy.data(), 32, ivCopy.data()), 0);
    ASSERT_EQ(mcrypt_generic(module, expected.data(), static_cast<int>(expected.size())), 0);
    mcrypt_generic_deinit(module);
    mcrypt_module_close(module);

    const RijndaelCbc cbc(std::span<const std::uint8_t, 32>(key.data(), 32));
    EXPECT_EQ(cbc.Encrypt(plain, std::span<const std::uint8_t, 32>(iv.data(), 32)), expected)
        << "text of " << plain.size() << " bytes";
  }
}
#endif

TEST(RijndaelCbcTest, RoundTripsEveryLengthAroundTheBlock) {
  const RijndaelCbc cbc(Counting(0));
  const Block iv = Counting(100);
  std::mt19937 random(7);
  for (std::size_t length : {0, 1, 31, 32, 33, 63, 64, 65, 1000, 4096}) {
    SCOPED_TRACE(length);
    const Bytes plain = RandomBytes(random, length);
    const Bytes sealed = cbc.Encrypt(plain, iv);
    EXPECT_EQ(sealed.size(), (length / 32 + 1) * 32);
    std::string error;
    const auto opened = cbc.Decrypt(sealed, iv, &error);
    ASSERT_TRUE(opened.has_value()) << error;
    EXPECT_EQ(*opened, plain);
  }
}

// A single block whose deciphered text is `last`, to put any padding byte there.
Bytes OneBlockDecipheringTo(const Block& key, const Block& iv, Block last) {
  for (std::size_t i = 0; i < last.size(); ++i) last[i] ^= iv[i];
  const Block sealed = Rijndael256(key).EncryptBlock(last);
  return Bytes(sealed.begin(), sealed.end());
}

Block EndingWith(std::vector<std::uint8_t> tail) {
  Block block = Counting(0x40);
  std::copy(tail.begin(), tail.end(), block.end() - tail.size());
  return block;
}

TEST(RijndaelCbcTest, RejectsWhatCannotBeDeciphered) {
  const Block key = Counting(1);
  const Block iv = Counting(50);
  const RijndaelCbc cbc(key);
  const Bytes sealed = cbc.Encrypt(Bytes(40, 'x'), iv);  // two blocks
  const struct {
    const char* name;
    Bytes cipher;
  } cases[] = {
      {"empty", {}},
      {"one byte", Bytes(1, 7)},
      {"short of a block", Bytes(sealed.begin(), sealed.begin() + 31)},
      {"a byte past a block", Bytes(sealed.begin(), sealed.begin() + 33)},
      {"truncated by one byte", Bytes(sealed.begin(), sealed.end() - 1)},
      {"padding of 0", OneBlockDecipheringTo(key, iv, EndingWith({0}))},
      {"padding of 33", OneBlockDecipheringTo(key, iv, EndingWith({33}))},
      {"padding of 255", OneBlockDecipheringTo(key, iv, EndingWith({255}))},
      {"padding bytes disagree", OneBlockDecipheringTo(key, iv, EndingWith({3, 3, 3, 4}))},
      {"full-block padding with one stray byte",
       [&] {
         Block last;
         last.fill(32);
         last[0] = 31;
         return OneBlockDecipheringTo(key, iv, last);
       }()},
  };
  for (const auto& bad : cases) {
    SCOPED_TRACE(bad.name);
    std::string error;
    EXPECT_FALSE(cbc.Decrypt(bad.cipher, iv, &error).has_value());
    EXPECT_FALSE(error.empty());
  }
}

TEST(RijndaelCbcTest, AcceptsEveryPaddingFromOneToAFullBlock) {
  const Block key = Counting(1);
  const Block iv = Counting(50);
  const RijndaelCbc cbc(key);
  for (std::size_t count = 1; count <= 32; ++count) {
    SCOPED_TRACE(count);
    Block last = Counting(0x40);
    std::fill(last.end() - count, last.end(), static_cast<std::uint8_t>(count));
    const auto opened = cbc.Decrypt(OneBlockDecipheringTo(key, iv, last), iv);
    ASSERT_TRUE(opened.has_value());
    EXPECT_EQ(*opened, Bytes(last.begin(), last.end() - count));
  }
}

TEST(RijndaelCbcTest, OneBitOfKeyOrIvChangesEveryBlock) {
  const Block key = Counting(9);
  const Block iv = Counting(77);
  const Bytes plain(100, 'a');
  const Bytes reference = RijndaelCbc(key).Encrypt(plain, iv);
  for (int bit : {0, 7, 8, 130, 255}) {
    SCOPED_TRACE(bit);
    Block flipped = key;
    flipped[bit / 8] ^= static_cast<std::uint8_t>(1 << (bit % 8));
    const Bytes otherKey = RijndaelCbc(flipped).Encrypt(plain, iv);
    flipped = iv;
    flipped[bit / 8] ^= static_cast<std::uint8_t>(1 << (bit % 8));
    const Bytes otherIv = RijndaelCbc(key).Encrypt(plain, flipped);
    for (std::size_t offset = 0; offset < reference.size(); offset += 32) {
      EXPECT_FALSE(std::equal(reference.begin() + offset, reference.begin() + offset + 32,
                              otherKey.begin() + offset))
          << "key, block at " << offset;
      EXPECT_FALSE(std::equal(reference.begin() + offset, reference.begin() + offset + 32,
                              otherIv.begin() + offset))
          << "iv, block at " << offset;
    }
  }
}

}  // namespace
}  // namespace platform
