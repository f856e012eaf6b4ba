#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/crypto/Pbkdf2.h"

namespace platform {
namespace {

std::string Hex(const Pbkdf2::Bytes& bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (const auto byte : bytes) {
    hex += kDigits[byte >> 4];
    hex += kDigits[byte & 0x0f];
  }
  return hex;
}

Pbkdf2::Bytes BytesOf(std::string_view text) { return Pbkdf2::Bytes(text.begin(), text.end()); }

// RFC 6070 (but its 16,777,216-iteration case, too slow for a unit test), and the
// key length and iterations of the promotion envelope.
TEST(Pbkdf2Test, MatchesPublishedVectors) {
  using namespace std::string_view_literals;
  const struct {
    std::string_view passPhrase;
    std::string_view salt;
    int iterations;
    std::string_view key;
  } cases[] = {
      {"password", "salt", 1, "0c60c80f961f0e71f3a9b524af6012062fe037a6"},
      {"password", "salt", 2, "ea6c014dc72d6f8ccd1ed92ace1d41f0d8de8957"},
      {"password", "salt", 4096, "4b007901b765489abead49d926f721d065a429c1"},
      {"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096,
       "3d2eec4fe41c849b80c8d83662c0e44a8b291a964cf2f07038"},
      {"pass\0word"sv, "sa\0lt"sv, 4096, "56fa6aa75548099dcc37d7f03425e0c3"},
      {"password", "salt", 1000, "6e88be8bad7eae9d9e10aa061224034fed48d03fcbad968b56006784539d5214"},
  };
  for (const auto& c : cases) {
    const auto key = Pbkdf2::HmacSha1(c.passPhrase, BytesOf(c.salt), c.iterations, c.key.size() / 2);
    ASSERT_TRUE(key) << c.passPhrase << " " << c.iterations;
    EXPECT_EQ(Hex(*key), c.key) << c.passPhrase << " " << c.iterations;
  }
}

TEST(Pbkdf2Test, RefusesNoIterationsOrNoKey) {
  EXPECT_FALSE(Pbkdf2::HmacSha1("password", BytesOf("salt"), 0, 32));
  EXPECT_FALSE(Pbkdf2::HmacSha1("password", BytesOf("salt"), -1, 32));
  EXPECT_FALSE(Pbkdf2::HmacSha1("password", BytesOf("salt"), 1, 0));
}

}  // namespace
}  // namespace platform
