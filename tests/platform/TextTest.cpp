#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"
#include "support/TestEngine.h"

namespace {

using platform::RichText;
using platform::TextRun;
using Runs = std::vector<TextRun>;

struct SizeTagCase {
  const char* name;
  std::string text;
  Runs expected;  // at base size 14
};

void PrintTo(const SizeTagCase& c, std::ostream* out) {
  *out << c.name;
}

class SizeTagTest : public testing::TestWithParam<SizeTagCase> {};

TEST_P(SizeTagTest, ParsesIntoRuns) {
  EXPECT_EQ(RichText::Parse(GetParam().text, 14), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, SizeTagTest,
    testing::Values(SizeTagCase{"Empty", "", {}},
                    SizeTagCase{"Plain", "HEAD SHOT", {{"HEAD SHOT", 14}}},
                    SizeTagCase{"LoadingPercent", "<size=35>37%</size>", {{"37%", 35}}},
                    SizeTagCase{"Nested",
                                "a<size=20>b<size=30>c</size>d</size>e",
                                {{"a", 14}, {"b", 20}, {"c", 30}, {"d", 20}, {"e", 14}}},
                    SizeTagCase{"SameSizeMerges", "<size=14>same</size> size", {{"same size", 14}}},
                    SizeTagCase{"EmptyTagLeavesNothing", "a<size=40></size>b", {{"ab", 14}}},
                    SizeTagCase{"Unclosed", "<size=35>37%", {{"<size=35>37%", 14}}},
                    SizeTagCase{"StrayClose", "37%</size>", {{"37%</size>", 14}}},
                    SizeTagCase{"UnclosedOuterKeepsInner",
                                "<size=10>a<size=20>b</size>",
                                {{"<size=10>a", 14}, {"b", 20}}},
                    SizeTagCase{"NoDigits", "<size=>x</size>", {{"<size=>x</size>", 14}}},
                    SizeTagCase{"Letters", "<size=ab>x</size>", {{"<size=ab>x</size>", 14}}},
                    SizeTagCase{"Negative", "<size=-5>x</size>", {{"<size=-5>x</size>", 14}}},
                    SizeTagCase{"Fraction", "<size=3.5>x</size>", {{"<size=3.5>x</size>", 14}}},
                    SizeTagCase{"NoEnd", "x<size=12", {{"x<size=12", 14}}},
                    SizeTagCase{"OtherTagsArePlain", "<b>x</b>", {{"<b>x</b>", 14}}},
                    SizeTagCase{"AngleBeforeTag", "<<size=20>x</size>", {{"<", 14}, {"x", 20}}},
                    SizeTagCase{
                        "HugeSizeClamps", "<size=99999999999999999999>x</size>", {{"x", 500}}},
                    SizeTagCase{"ZeroSizeClamps", "<size=0>x</size>", {{"x", 1}}},
                    SizeTagCase{"LeadingZeros", "<size=0035>x</size>", {{"x", 35}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SizeTagDepthTest, TagsBeyondTheDepthLimitShowAsText) {
  std::string text;
  for (int depth = 1; depth <= RichText::kMaxDepth + 1; ++depth) {
    text += "<size=" + std::to_string(depth) + ">" + std::to_string(depth);
  }
  for (int depth = 0; depth <= RichText::kMaxDepth; ++depth) text += "</size>";

  const Runs runs = RichText::Parse(text, 14);
  ASSERT_EQ(runs.size(), static_cast<std::size_t>(RichText::kMaxDepth));
  EXPECT_EQ(runs.back(), (TextRun{"8<size=9>9</size>", 8}));
  EXPECT_EQ(runs.front(), (TextRun{"1", 1}));
}

TEST(SizeTagDepthTest, DeepInputParsesWithoutRecursion) {
  std::string text;
  for (int i = 0; i < 100000; ++i) text += "<size=20>";
  text += "x";
  const Runs runs = RichText::Parse(text, 14);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].text, text) << "every unclosed tag stays as text";
}

TEST(TextTest, RunsAndPlainTextFollowTheRichTextFlag) {
  testing_support::TestEngine test;
  auto& label = test->CreateObject("Loading").AddComponent<platform::Text>();
  label.text = "<size=35>37%</size> loaded";
  label.fontSize = 20;
  EXPECT_EQ(label.Runs(), (Runs{{"37%", 35}, {" loaded", 20}}));
  EXPECT_EQ(label.PlainText(), "37% loaded");

  label.richText = false;
  EXPECT_EQ(label.Runs(), (Runs{{"<size=35>37%</size> loaded", 20}}));
  EXPECT_EQ(label.PlainText(), label.text);
}

}  // namespace
