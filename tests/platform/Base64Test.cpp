#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "platform/crypto/Base64.h"

namespace platform {
namespace {

Base64::Bytes BytesOf(std::string_view text) { return Base64::Bytes(text.begin(), text.end()); }

TEST(Base64Test, MatchesTheStandardVectorsBothWays) {
  const struct {
    std::string_view plain;
    std::string_view encoded;
  } cases[] = {{"", ""},          {"f", "Zg=="},         {"fo", "Zm8="},        {"foo", "Zm9v"},
               {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
               {"\xfb\xff", "+/8="}};
  for (const auto& c : cases) {
    EXPECT_EQ(Base64::Encode(BytesOf(c.plain)), c.encoded) << c.plain;
    const auto decoded = Base64::Decode(c.encoded);
    ASSERT_TRUE(decoded) << c.encoded;
    EXPECT_EQ(*decoded, BytesOf(c.plain)) << c.encoded;
  }
}

TEST(Base64Test, RoundTripsEveryLengthOfRandomBytes) {
  std::mt19937 random(7);
  for (std::size_t length = 0; length < 70; ++length) {
    Base64::Bytes bytes(length);
    for (auto& byte : bytes) byte = static_cast<std::uint8_t>(random());
    const std::string text = Base64::Encode(bytes);
    EXPECT_EQ(text.size() % 4, 0u);
    const auto decoded = Base64::Decode(text);
    ASSERT_TRUE(decoded) << length;
    EXPECT_EQ(*decoded, bytes) << length;
  }
}

TEST(Base64Test, RefusesAnythingButCanonicalText) {
  const std::string_view refused[] = {
      "Zg=",        // not whole groups
      "Zm9vY",      // not whole groups
      "Zm9v\n",     // line break
      "Zm 9v",      // blank inside
      " Zm9v",      // leading blank
      "Zm9v*A==",   // outside the alphabet
      "Zm9-",       // the URL-safe alphabet
      "Z===",       // three '='
      "====",       // nothing but '='
      "=Zg=",       // '=' before data
      "Zg==Zg==",   // '=' in the middle
      "Zh==",       // stray bits before the padding
      "Zm9=",       // stray bits before the padding
      std::string_view("Zm\0v", 4),
      "Zm\xc3\xa9",
  };
  for (const auto text : refused) EXPECT_FALSE(Base64::Decode(text)) << text;
}

}  // namespace
}  // namespace platform
