#include <gtest/gtest.h>

#include <string>

#include "platform/json/JsonDocument.h"

namespace platform {
namespace {

std::string Nested(int depth, const std::string& inner = "") {
  return std::string(depth, '[') + inner + std::string(depth, ']');
}

std::string StringOf(std::size_t bytes) { return "\"" + std::string(bytes, 'x') + "\""; }

std::string OfSize(std::size_t bytes) { return StringOf(0) + std::string(bytes - 2, ' '); }

struct Case {
  const char* name;
  std::string text;
  bool parses;
  const char* error;  // a part of the reason when refused
};

class JsonDocumentCases : public testing::TestWithParam<Case> {};

TEST_P(JsonDocumentCases, ParsesOrRefusesWithAReason) {
  const auto& c = GetParam();
  std::string error;
  const auto document = JsonDocument::Parse(c.text, &error);
  EXPECT_EQ(document.has_value(), c.parses) << error;
  if (!c.parses) {
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, JsonDocumentCases,
    testing::Values(
        Case{"Scalar", " 12.5 ", true, ""},
        Case{"Empty", "", false, "malformed JSON at byte 0"},
        Case{"Truncated", "{\"a\": [1, 2", false, "malformed JSON at byte 11: syntax error"},
        Case{"TrailingComma", "[1,]", false, "malformed JSON at byte 3"},
        Case{"TwoValues", "{} {}", false, "malformed JSON at byte 3"},
        Case{"Comment", "[1] // note", false, "malformed JSON"},
        Case{"SingleQuotes", "{'a': 1}", false, "malformed JSON at byte 1"},
        Case{"BadUtf8", "[\"\xff\"]", false, "malformed JSON"},
        Case{"NulInString", std::string("[\"a\0\"]", 6), false, "malformed JSON"},
        Case{"NanWord", "[NaN]", false, "malformed JSON"},
        Case{"NumberOverflow", "{\"far\": [1e999]}", false, "malformed JSON at byte 13: number overflow"},
        Case{"HugeInteger", "[123456789012345678901234567890]", true, ""},
        Case{"DuplicateKey", "{\"levels\": [{\"id\": 1, \"id\": 2}]}", false,
             "$.levels[0].id: key appears twice"},
        Case{"SameKeyInTwoObjects", "[{\"id\": 1}, {\"id\": 2}]", true, ""},
        Case{"OddKeyInPath", "{\"a b\\\"\": {\"x\": 1, \"x\": 2}}", false, "$[\"a b\\\"\"].x: key appears twice"},
        Case{"AtTheDepth", Nested(JsonDocument::kMaxDepth, "1"), true, ""},
        Case{"TooDeep", Nested(JsonDocument::kMaxDepth + 1), false, "nests deeper than 32"},
        Case{"HostileDepth", std::string(1'000'000, '['), false, "nests deeper than 32"},
        Case{"ObjectsTooDeep", "{\"a\":" + Nested(JsonDocument::kMaxDepth) + "}", false,
             "$.a[0][0]"},
        Case{"StringAtTheCap", StringOf(JsonDocument::kMaxStringBytes), true, ""},
        Case{"StringOverTheCap", "[" + StringOf(JsonDocument::kMaxStringBytes + 1) + "]", false,
             "$[0]: string of 65537 bytes is over the cap"},
        Case{"KeyOverTheCap", "{" + StringOf(JsonDocument::kMaxStringBytes + 1) + ": 1}", false,
             "over the cap"},
        Case{"AtTheSizeCap", OfSize(JsonDocument::kMaxBytes), true, ""},
        Case{"OverTheSizeCap", OfSize(JsonDocument::kMaxBytes + 1), false,
             "document of 4194305 bytes is over the cap"}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(JsonDocumentTest, KeepsValuesKindsAndMemberOrder) {
  const auto document = JsonDocument::Parse(
      R"({"z": [true, null, -3, 2.5e3, "t\u00e9"], "a": {"n": 18446744073709551615}})");
  ASSERT_TRUE(document);
  const JsonValue& root = document->root();
  ASSERT_EQ(root.Members().size(), 2u);
  EXPECT_EQ(root.Members()[0].first, "z");
  EXPECT_EQ(root.Members()[1].first, "a");

  const auto items = root.Find("z")->Items();
  ASSERT_EQ(items.size(), 5u);
  EXPECT_EQ(*items[0].AsBool(), true);
  EXPECT_EQ(items[1].kind(), JsonValue::Kind::Null);
  EXPECT_EQ(*items[2].AsNumber(), -3);
  EXPECT_EQ(*items[3].AsNumber(), 2500);
  EXPECT_EQ(*items[4].AsString(), "t\xc3\xa9");
  EXPECT_DOUBLE_EQ(*root.Find("a")->Find("n")->AsNumber(), 18446744073709551615.0);

  // Reading a value as another kind gives nothing rather than a default.
  EXPECT_EQ(items[0].AsNumber(), nullptr);
  EXPECT_EQ(items[2].AsString(), nullptr);
  EXPECT_TRUE(items[4].Items().empty());
  EXPECT_EQ(root.Find("missing"), nullptr);
  EXPECT_EQ(items[2].Find("z"), nullptr);
}

}  // namespace
}  // namespace platform
