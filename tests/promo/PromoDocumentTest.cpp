/*
 * Checks how PromoDocument reads promotion XML: each IDs element becomes an entry whose count
 * decides how many numbered Package attributes are looked at, and whose packages take their id
 * from the file name in the address. The helpers wrap attribute text in a small document, parse it
 * and hand back the result. The two parameterised suites then try the limits of the count and of
 * the id, and check that bad values are logged.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/LogCapture.h"
#include "platform/xml/XmlDocument.h"
#include "promo/PromoDocument.h"

namespace {

using promo::PromoDocument;

// EXPECT_TRUE is used because the ASSERT macros cannot return from a function with a result. After
// a parse failure the caller gets an empty document and carries on.
PromoDocument ParseText(const std::string& text) {
  const auto document = platform::XmlDocument::Parse(text);
  EXPECT_TRUE(document) << text;
  return document ? PromoDocument::Parse(*document) : PromoDocument{};
}

// The text goes into the XML as it is, so the caller must pass well-formed attributes. Unless one
// element comes back, the failure is recorded, and an empty result stands in when there is none.
PromoDocument::Ids OneIds(const std::string& attributes) {
  const auto parsed = ParseText("<Ads><IDs " + attributes + "/></Ads>");
  EXPECT_EQ(parsed.ids.size(), 1u);
  return parsed.ids.empty() ? PromoDocument::Ids{} : parsed.ids.front();
}

TEST(PromoDocumentTest, CountOfThreeWithPackagesOneAndThreeGivesTwoEntries) {
  const auto ids = OneIds(
      "NativePopupCount=\"3\" Package1=\"https://example.com/icons/com.studio.one.png\" "
      "Package3=\"https://example.com/icons/com.studio_three.png\" Package4=\"https://example.com/four.png\" "
      "DN=\"Studio\" UR=\"https://example.com/g.txt\" AUR=\"https://example.com/a.txt\"");
  // A count of 3 covers the numbers 1 to 3. Package4 is ignored although it is present, and the
  // absent Package2 is listed as missing.
  EXPECT_EQ(ids.nativePopupCount, 3);
  ASSERT_EQ(ids.packages.size(), 2u);
  EXPECT_EQ(ids.packages[0].address, "https://example.com/icons/com.studio.one.png");
  EXPECT_EQ(ids.packages[0].id, "com.studio.one");
  EXPECT_EQ(ids.packages[1].id, "com.studio_three");
  // The entry keeps the number of its attribute, 3, and not its place in the vector, which is 1.
  EXPECT_EQ(ids.packages[1].number, 3);
  EXPECT_EQ(ids.missingPackages, std::vector<int>{2});
  EXPECT_EQ(ids.DN, "Studio");
  EXPECT_EQ(ids.UR, "https://example.com/g.txt");
  EXPECT_EQ(ids.AUR, "https://example.com/a.txt");
}

TEST(PromoDocumentTest, MissingAttributesAreMissingNotEmpty) {
  // Without a count the number is 0, so Package1 is not read at all. DN is present but empty,
  // which differs from UR and AUR, which are absent and have no value.
  const auto ids = OneIds("Package1=\"https://example.com/one.png\" DN=\"\"");
  EXPECT_EQ(ids.nativePopupCount, 0);
  EXPECT_TRUE(ids.packages.empty());
  EXPECT_EQ(ids.DN, "");
  EXPECT_EQ(ids.UR, std::nullopt);
  EXPECT_EQ(ids.AUR, std::nullopt);
}

TEST(PromoDocumentTest, EveryIdsElementIsKeptInOrder) {
  const auto parsed = ParseText(
      "<Ads><IDs NativePopupCount=\"1\" Package1=\"http://a/first.png\"/><Other/>"
      "<IDs NativePopupCount=\"1\" Package1=\"http://a/second.png\"/></Ads>");
  ASSERT_EQ(parsed.ids.size(), 2u);
  ASSERT_EQ(parsed.ids[1].packages.size(), 1u);
  // The package count of the first entry is not asserted before this, so at() is used: it throws
  // on an empty vector, where an index would read past its end.
  EXPECT_EQ(parsed.ids[0].packages.at(0).id, "first");
  EXPECT_EQ(parsed.ids[1].packages.at(0).id, "second");
}

struct CountCase {
  const char* text;
  int count;
  bool problem;
};

class PromoDocumentCounts : public testing::TestWithParam<CountCase> {};

TEST_P(PromoDocumentCounts, ParsesStrictlyWithinTheBound) {
  const auto& c = GetParam();
  std::string attributes = std::string("NativePopupCount=\"") + c.text + "\"";
  // Seventy packages are more than the bound of 64, so it is the count and never a shortage of
  // attributes that decides how many are kept.
  for (int i = 1; i <= 70; ++i) attributes += " Package" + std::to_string(i) + "=\"http://a/p" + std::to_string(i) + ".png\"";
  platform::LogCapture log;
  const auto parsed = ParseText("<Ads><IDs " + attributes + "/></Ads>");
  ASSERT_EQ(parsed.ids.size(), 1u);
  EXPECT_EQ(parsed.ids[0].nativePopupCount, c.count);
  EXPECT_EQ(parsed.ids[0].packages.size(), static_cast<std::size_t>(c.count));
  EXPECT_EQ(parsed.problems.size(), c.problem ? 1u : 0u);
  EXPECT_EQ(log.Contains("NativePopupCount"), c.problem);
}

// 64 passes without a complaint; 65 and a number too long for any integer type are cut to 64 and
// reported. Text that is not purely digits, be it a sign, a space, an exponent or nothing at all,
// gives 0 and a report. So "3x" is not read as 3.
INSTANTIATE_TEST_SUITE_P(Counts, PromoDocumentCounts,
                         testing::Values(CountCase{"0", 0, false}, CountCase{"5", 5, false},
                                         CountCase{"64", 64, false}, CountCase{"65", 64, true},
                                         CountCase{"99999999999999999999999", 64, true},
                                         CountCase{"-1", 0, true}, CountCase{"-0", 0, true},
                                         CountCase{"abc", 0, true}, CountCase{"3x", 0, true},
                                         CountCase{" 3", 0, true}, CountCase{"+3", 0, true},
                                         CountCase{"1e3", 0, true}, CountCase{"", 0, true}));

struct PackageCase {
  std::string address;
  std::string id;  // empty: dropped
};

class PromoDocumentPackages : public testing::TestWithParam<PackageCase> {};

TEST_P(PromoDocumentPackages, KeepsOnlyValidPackageIds) {
  const auto& c = GetParam();
  // The rule is checked twice, directly here and below through a whole document, so that Parse
  // cannot drift away from PackageIdOf.
  EXPECT_EQ(PromoDocument::PackageIdOf(c.address), c.id);

  platform::LogCapture log;
  const auto ids = OneIds("NativePopupCount=\"1\" Package1=\"" + c.address + "\"");
  EXPECT_EQ(ids.packages.size(), c.id.empty() ? 0u : 1u);
  EXPECT_EQ(log.Contains("Package1"), c.id.empty());
}

// An id of 255 characters is kept and one of 256 dropped. Percent escapes are not decoded, so the
// % itself makes ..%2F..%2Fsave invalid. A name needs an extension and at least one character
// before it, which rules out noextension and .png.
INSTANTIATE_TEST_SUITE_P(
    Ids, PromoDocumentPackages,
    testing::Values(PackageCase{"https://example.com/i/com.studio_one.v2.png", "com.studio_one.v2"},
                    PackageCase{"https://example.com/i/" + std::string(255, 'a') + ".png", std::string(255, 'a')},
                    PackageCase{"https://example.com/i/" + std::string(256, 'a') + ".png", ""},
                    PackageCase{"https://example.com/i/com-studio.png", ""},
                    PackageCase{"https://example.com/i/com studio.png", ""},
                    PackageCase{"https://example.com/i/..%2F..%2Fsave.png", ""},
                    PackageCase{"https://example.com/i/\xC3\xA9t\xC3\xA9.png", ""},
                    PackageCase{"https://example.com/i/noextension", ""},
                    PackageCase{"https://example.com/i/.png", ""},
                    PackageCase{"https://example.com/i/", ""},
                    PackageCase{"", ""}));

}  // namespace
