#include <gtest/gtest.h>

#include <string>

#include "platform/xml/XmlDocument.h"

namespace platform {
namespace {

std::string Nested(int depth) {
  std::string text;
  for (int i = 0; i < depth; ++i) text += "<e>";
  for (int i = 0; i < depth; ++i) text += "</e>";
  return text;
}

std::string OfSize(std::size_t bytes) {
  const std::string open = "<r>", close = "</r>";
  return open + std::string(bytes - open.size() - close.size(), 'x') + close;
}

struct Case {
  const char* name;
  std::string text;
  bool parses;
  const char* error;  // a part of the reason when refused
};

class XmlDocumentCases : public testing::TestWithParam<Case> {};

TEST_P(XmlDocumentCases, ParsesOrRefusesWithAReason) {
  const auto& c = GetParam();
  std::string error;
  const auto document = XmlDocument::Parse(c.text, &error);
  EXPECT_EQ(document.has_value(), c.parses) << error;
  if (!c.parses) {
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, XmlDocumentCases,
    testing::Values(
        Case{"WellFormed", "<?xml version=\"1.0\"?><r a=\"1\"><c/><!-- x --></r>", true, ""},
        Case{"Unclosed", "<r><c></r>", false, "malformed"},
        Case{"TextOnly", "just words", false, "malformed"},
        Case{"Empty", "", false, "malformed"},
        Case{"TwoRoots", "<a/><b/>", false, "2 root elements"},
        Case{"CdataAfterRoot", "<a/><![CDATA[x]]>", false, "outside its root"},
        Case{"UnknownEntity", "<r>&bogus;</r>", true, ""},
        Case{"Doctype", "<!DOCTYPE r [<!ENTITY e \"boom\">]><r>&e;</r>", false, "DOCTYPE"},
        Case{"EntityBomb",
             "<!DOCTYPE r [<!ENTITY a \"aaaa\"><!ENTITY b \"&a;&a;&a;&a;\">]><r>&b;&b;</r>", false,
             "DOCTYPE"},
        Case{"ExternalEntity", "<!DOCTYPE r SYSTEM \"file:///etc/passwd\"><r/>", false, "DOCTYPE"},
        Case{"NulByte", std::string("<r>a\0b</r>", 10), false, "NUL"},
        Case{"AtTheCap", OfSize(XmlDocument::kMaxBytes), true, ""},
        Case{"OverTheCap", OfSize(XmlDocument::kMaxBytes + 1), false, "over the cap"},
        Case{"AtTheDepth", Nested(XmlDocument::kMaxDepth), true, ""},
        Case{"TooDeep", Nested(XmlDocument::kMaxDepth + 1), false, "deeper"},
        Case{"FarTooDeep", Nested(100000), false, "deeper"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(XmlDocumentTest, ReadsNamesAttributesChildrenAndText) {
  const auto document = XmlDocument::Parse(
      "<root><IDs n=\"3\" empty=\"\" amp=\"a&amp;b\"/><other/><IDs n=\"4\">t1<![CDATA[<x>]]>&#65;</IDs></root>");
  ASSERT_TRUE(document);
  const auto& root = document->root();
  EXPECT_EQ(root.name(), "root");
  EXPECT_EQ(root.children().size(), 3u);

  const auto ids = root.Children("IDs");
  ASSERT_EQ(ids.size(), 2u);
  EXPECT_EQ(ids[0]->Attribute("n"), "3");
  EXPECT_EQ(ids[0]->Attribute("empty"), "");
  EXPECT_EQ(ids[0]->Attribute("amp"), "a&b");
  EXPECT_EQ(ids[0]->Attribute("missing"), std::nullopt);
  EXPECT_EQ(ids[1]->Attribute("n"), "4");
  EXPECT_EQ(ids[1]->text(), "t1<x>A");
  EXPECT_TRUE(root.Children("none").empty());
}

TEST(XmlDocumentTest, UnknownEntityStaysLiteral) {
  const auto document = XmlDocument::Parse("<r a=\"&bogus;\">&bogus;</r>");
  ASSERT_TRUE(document);
  EXPECT_EQ(document->root().text(), "&bogus;");
  EXPECT_EQ(document->root().Attribute("a"), "&bogus;");
}

}  // namespace
}  // namespace platform
