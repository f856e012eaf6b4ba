#include "platform/device/SettingsFile.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {
namespace {

using Values = SettingsFile::Values;

// Raw pieces of the layout, so a case can break one rule and keep the others.
std::string U32(uint32_t value) {
  std::string out;
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>(value >> shift));
  return out;
}

std::string Header(uint32_t count, uint32_t version = 1) {
  return "SNPS" + U32(version) + U32(count);
}

std::string Sized(std::string_view bytes) {
  return U32(static_cast<uint32_t>(bytes.size())) + std::string(bytes);
}

std::string IntEntry(std::string_view key, int32_t value) {
  return '\0' + Sized(key) + U32(static_cast<uint32_t>(value));
}

std::string StringEntry(std::string_view key, std::string_view text) {
  return '\1' + Sized(key) + Sized(text);
}

std::string Seal(std::string content) {
  return content + U32(SettingsFile::Checksum(content));
}

std::string AllByteValues() {
  std::string bytes;
  for (int c = 0; c < 256; ++c) bytes.push_back(static_cast<char>(c));
  return bytes;
}

Values MixedValues() {
  using namespace std::string_literals;
  return {
      {"cash", int32_t{1250}},
      {"min", int32_t{INT32_MIN}},
      {"max", int32_t{INT32_MAX}},
      {"zero", int32_t{0}},
      {"empty", ""s},
      {"odd\nkey\0with nul"s, "line\nbreak\0nul\r\n"s},
      {"utf8", "Ünïcødé 狙撃 🎯"s},
      {AllByteValues(), std::string(SettingsFile::kMaxStringBytes, '\xff')},
      {std::string(SettingsFile::kMaxKeyBytes, 'k'), AllByteValues()},
  };
}

TEST(SettingsFileTest, ChecksumIsTheStandardCrc32) {
  EXPECT_EQ(SettingsFile::Checksum("123456789"), 0xCBF43926u);
  EXPECT_EQ(SettingsFile::Checksum(""), 0u);
}

// Saved games must stay readable, so the bytes themselves are pinned, not only the round trip.
TEST(SettingsFileTest, SerializesTheDocumentedLayout) {
  Values values{{"a", int32_t{-2}}, {"b", std::string("hi")}};
  EXPECT_EQ(SettingsFile::Serialize(values),
            Seal(Header(2) + IntEntry("a", -2) + StringEntry("b", "hi")));
}

TEST(SettingsFileTest, RoundTripsMixedValues) {
  for (const Values& values : {Values{}, MixedValues()}) {
    std::string error;
    auto parsed = SettingsFile::Parse(SettingsFile::Serialize(values), &error);
    ASSERT_TRUE(parsed) << error;
    EXPECT_EQ(*parsed, values);
  }
}

TEST(SettingsFileTest, RejectsEveryTruncationAndEverySingleBitFlip) {
  const std::string valid =
      SettingsFile::Serialize({{"cash", int32_t{900}}, {"gun", std::string("m24")}});
  for (size_t length = 0; length < valid.size(); ++length) {
    std::string error;
    EXPECT_FALSE(SettingsFile::Parse(valid.substr(0, length), &error)) << "length " << length;
    EXPECT_FALSE(error.empty());
  }
  for (size_t bit = 0; bit < valid.size() * 8; ++bit) {
    std::string flipped = valid;
    flipped[bit / 8] = static_cast<char>(flipped[bit / 8] ^ (1 << (bit % 8)));
    EXPECT_FALSE(SettingsFile::Parse(flipped, nullptr)) << "bit " << bit;
  }
}

struct RejectedCase {
  const char* name;
  std::string bytes;
  const char* error;
};

void ExpectAllRejected(const std::vector<RejectedCase>& cases) {
  for (const RejectedCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    EXPECT_FALSE(SettingsFile::Parse(c.bytes, &error));
    EXPECT_NE(error.find(c.error), std::string::npos) << "got: " << error;
    EXPECT_FALSE(SettingsFile::Parse(c.bytes, nullptr));
  }
}

TEST(SettingsFileTest, RejectsDamagedInput) {
  const std::string valid = Seal(Header(1) + IntEntry("cash", 5));
  std::string badChecksum = valid;
  badChecksum.back() ^= 1;
  ExpectAllRejected({
      {"empty", "", "too short"},
      {"header only", Seal(Header(0)).substr(0, 12), "too short"},
      {"bad magic", Seal("SNPX" + U32(1) + U32(0)), "bad magic"},
      {"newer version", Seal(Header(0, 2)), "unsupported version 2"},
      {"checksum", badChecksum, "checksum"},
      {"garbage appended", valid + "junk", "checksum"},
      {"stray bytes before the checksum", Seal(Header(1) + IntEntry("cash", 5) + "x"),
       "1 stray bytes"},
      {"fewer entries than counted", Seal(Header(2) + IntEntry("cash", 5)),
       "entry 1: truncated entry"},
      {"duplicate key", Seal(Header(2) + IntEntry("cash", 5) + StringEntry("cash", "x")),
       "entry 1: duplicate key"},
      {"unknown type", Seal(Header(1) + '\7' + Sized("cash") + U32(5)), "unknown value type 7"},
      {"empty key", Seal(Header(1) + IntEntry("", 5)), "empty key"},
      {"truncated key length", Seal(Header(1) + '\0' + "ab"), "truncated key length"},
      {"key past the end", Seal(Header(1) + '\0' + U32(UINT32_MAX) + "cash"),
       "key length 4294967295 runs past the end"},
      {"string past the end", Seal(Header(1) + '\1' + Sized("gun") + U32(1000) + "m24"),
       "string length 1000 runs past the end"},
      {"truncated int", Seal(Header(1) + '\0' + Sized("cash") + "\1\2"), "truncated int value"},
  });
}

TEST(SettingsFileTest, EnforcesLimitsBeforeReadingFurther) {
  const std::string tooLongKey(SettingsFile::kMaxKeyBytes + 1, 'k');
  const std::string tooLongString(SettingsFile::kMaxStringBytes + 1, 's');
  ExpectAllRejected({
      {"too many entries", Seal(Header(SettingsFile::kMaxKeys + 1) + IntEntry("cash", 5)),
       "entry count 10001 exceeds the limit of 10000"},
      {"key too long", Seal(Header(1) + IntEntry(tooLongKey, 5)),
       "key of 257 bytes exceeds the limit of 256"},
      {"string too long", Seal(Header(1) + StringEntry("note", tooLongString)),
       "string of 65537 bytes exceeds the limit of 65536"},
      {"file too large", std::string(SettingsFile::kMaxFileBytes + 1, '\0'),
       "file of 4194305 bytes exceeds the limit of 4194304"},
  });
}

TEST(SettingsFileTest, AcceptsFilesAtTheLimits) {
  Values manyKeys;
  for (size_t i = 0; i < SettingsFile::kMaxKeys; ++i) {
    manyKeys.emplace("k" + std::to_string(i), static_cast<int32_t>(i));
  }
  EXPECT_TRUE(SettingsFile::Parse(SettingsFile::Serialize(manyKeys), nullptr));

  // Fill the file to exactly the byte limit with the last string.
  Values full;
  for (int i = 0; i < 63; ++i) {
    full.emplace("s" + std::to_string(i + 10), std::string(SettingsFile::kMaxStringBytes, 'x'));
  }
  const size_t lastEntryOverhead = 1 + 4 + 3 + 4;  // type, key length, "s99", string length
  full.emplace("s99", std::string(SettingsFile::kMaxFileBytes - lastEntryOverhead -
                                      SettingsFile::Serialize(full).size(),
                                  'y'));
  std::string bytes = SettingsFile::Serialize(full);
  ASSERT_EQ(bytes.size(), SettingsFile::kMaxFileBytes);
  std::string error;
  EXPECT_TRUE(SettingsFile::Parse(bytes, &error)) << error;
}

}  // namespace
}  // namespace platform
