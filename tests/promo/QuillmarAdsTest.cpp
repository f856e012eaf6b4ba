/*
 * Feeds small Ads documents to QuillmarAds, either in plain form through temp_parsingxml or
 * enciphered through init, and checks what ends up in the promotion statics. What a document may
 * change depends on the stage in Quillmarlocal::xmltype and on the counter isadIDS_loadcounter, so
 * the table tests put both in a known state with ResetStatics before they set up a case. A text
 * that parses replaces the package list and may step the stage, while a reply that cannot be used
 * only raises the counter.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/base/LogCapture.h"
#include "platform/device/InstalledApps.h"
#include "promo/AGameUtils.h"
#include "promo/AdIDs.h"
#include "promo/PromoStatics.h"
#include "promo/QuillmarAds.h"
#include "promo/Quillmarlocal.h"
#include "promo/StringCipher.h"

namespace {

using promo::AGameUtils;
using promo::QuillmarAds;
using promo::Quillmarlocal;
using promo::StringCipher;
using XML = Quillmarlocal::XML;
using List = std::vector<std::string>;

constexpr const char* kPassPhrase = "Test4PassPhrase9";

// The attributes are spliced in as they are, so callers bring their own quotes and must escape XML
// special characters themselves.
std::string Document(const std::string& attributes) {
  return "<Ads><IDs " + attributes + "/></Ads>";
}

std::string Sealed(const std::string& text) {
  // Encrypt returns an empty string when it fails. The check reports that here, where the cause is
  // still visible, instead of letting an empty reply look like one of the cases under test.
  std::string sealed = StringCipher::Encrypt(text, kPassPhrase);
  EXPECT_FALSE(sealed.empty());
  return sealed;
}

class QuillmarAdsTest : public testing::Test {
 protected:
  platform::InstalledApps installed;
};

TEST_F(QuillmarAdsTest, TheListHoldsTheCountsPackagesThatAreNotInstalled) {
  struct Case {
    const char* name;
    std::string attributes;
    List installedIds;
    List list;
    int count;
  };
  const std::string one = "http://icons.test/com.maker.one.png";
  const std::string three = "http://icons.test/com.maker.three.png";
  // In the first case the count is 3 and Package2 is absent, so the gap is skipped, the list gets
  // two entries and the stored count remains 3. In the last case the address yields no id and is
  // dropped, but Package2 behind it is still read.
  const std::vector<Case> cases = {
      {"packages 1 and 3 of 3", "NativePopupCount=\"3\" Package1=\"" + one + "\" Package3=\"" + three + "\"",
       {}, {one, three}, 3},
      {"an installed app is left out",
       "NativePopupCount=\"3\" Package1=\"" + one + "\" Package3=\"" + three + "\"",
       {"com.maker.one"}, {three}, 3},
      {"the count bounds the list", "NativePopupCount=\"1\" Package1=\"" + one + "\" Package2=\"" + three + "\"",
       {}, {one}, 1},
      {"no count", "Package1=\"" + one + "\"", {}, {}, 0},
      {"an address without an id", "NativePopupCount=\"2\" Package1=\"http://icons.test/noid\" Package2=\"" + three + "\"",
       {}, {three}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    promo::ResetStatics();
    // An entry from an earlier parse must disappear even in the case without a count, where
    // nothing new replaces it.
    QuillmarAds::arlist = {"left from before"};
    // The fixture lives for the whole loop, so the ids are set again for every case, even to an
    // empty list; otherwise com.maker.one would still count as installed in later cases.
    installed.SetInstalled(c.installedIds);
    ASSERT_TRUE(QuillmarAds::temp_parsingxml(Document(c.attributes), installed));
    EXPECT_EQ(QuillmarAds::arlist, c.list);
    EXPECT_EQ(promo::AdIDs::NativePopupCount, c.count);
  }
}

TEST_F(QuillmarAdsTest, AddressesAreStoredInLocalAndGlobalAndTheStageSteps) {
  struct Case {
    XML stage;
    int counter;
    bool stores;
    XML stageAfter;
    int counterAfter;
  };
  // The Local and Global stages store the addresses and AGlobal does not. AGlobal moves on only
  // when the counter is above 0, and that step puts the counter back to 0; Global leaves a counter
  // of 2 alone.
  const std::vector<Case> cases = {
      {XML::Local, 0, true, XML::AGlobal, 0},
      {XML::AGlobal, 0, false, XML::AGlobal, 0},
      {XML::AGlobal, 1, false, XML::Global, 0},
      {XML::AGlobal, 2, false, XML::Global, 0},
      {XML::Global, 2, true, XML::Global, 2},
  };
  for (const Case& c : cases) {
    // Packs both inputs into one number for the failure message: a stage with the value 1 and a
    // counter of 2 shows as 12.
    SCOPED_TRACE(static_cast<int>(c.stage) * 10 + c.counter);
    promo::ResetStatics();
    Quillmarlocal::xmltype = c.stage;
    QuillmarAds::isadIDS_loadcounter = c.counter;
    ASSERT_TRUE(QuillmarAds::temp_parsingxml(
        Document("DN=\"Maker\" UR=\"http://g.test/\" AUR=\"http://a.test/\""), installed));
    EXPECT_EQ(AGameUtils::MORE_APPS_DN, c.stores ? "Maker" : "");
    EXPECT_EQ(QuillmarAds::UR, c.stores ? "http://g.test/" : "");
    EXPECT_EQ(QuillmarAds::AUR, c.stores ? "http://a.test/" : "");
    EXPECT_EQ(Quillmarlocal::xmltype, c.stageAfter);
    EXPECT_EQ(QuillmarAds::isadIDS_loadcounter, c.counterAfter);
  }
}

// An absent attribute means no change, so a document may update the name alone without wiping the
// two addresses.
TEST_F(QuillmarAdsTest, AMissingAttributeKeepsTheStoredValue) {
  Quillmarlocal::xmltype = XML::Global;
  QuillmarAds::UR = "http://g.test/";
  QuillmarAds::AUR = "http://a.test/";
  AGameUtils::MORE_APPS_DN = "Maker";
  ASSERT_TRUE(QuillmarAds::temp_parsingxml(Document("DN=\"New Maker\""), installed));
  EXPECT_EQ(AGameUtils::MORE_APPS_DN, "New Maker");
  EXPECT_EQ(QuillmarAds::UR, "http://g.test/");
  EXPECT_EQ(QuillmarAds::AUR, "http://a.test/");
}

// The list is rebuilt per element, so the last one's wins; the first one moves the
// local stage on, so only it names the addresses.
TEST_F(QuillmarAdsTest, SeveralIdsElementsAreAppliedInOrder) {
  // This needs the stage to be Local at the start. The second element is then read in AGlobal with
  // the counter still at 0, so it replaces the list but does not move the stage to Global.
  ASSERT_TRUE(QuillmarAds::temp_parsingxml(
      "<Ads><IDs NativePopupCount=\"1\" Package1=\"http://i.test/a.one.png\" UR=\"http://first/\"/>"
      "<IDs NativePopupCount=\"1\" Package1=\"http://i.test/b.two.png\" UR=\"http://second/\"/></Ads>",
      installed));
  EXPECT_EQ(QuillmarAds::arlist, List{"http://i.test/b.two.png"});
  EXPECT_EQ(QuillmarAds::UR, "http://first/");
  EXPECT_EQ(Quillmarlocal::xmltype, XML::AGlobal);
}

TEST_F(QuillmarAdsTest, AReplyThatIsNotAnEnvelopedDocumentIsAFailureThatKeepsEverything) {
  // Cutting 8 characters off removes two whole Base64 groups, so the truncated case still decodes,
  // but its ciphertext is no longer a whole number of blocks.
  const std::string good = Sealed(Document("NativePopupCount=\"1\" Package1=\"http://i.test/g.one.png\""));
  struct Case {
    const char* name;
    std::optional<std::string> reply;
  };
  const std::vector<Case> cases = {
      {"no data", std::nullopt},
      {"a wrong pass phrase", StringCipher::Encrypt(Document("DN=\"x\""), "Other9PassPhrase")},
      {"a captive-portal page", std::string("<html><body>Sign in to the network</body></html>")},
      {"a truncated envelope", good.substr(0, good.size() - 8)},
      {"deciphers to no document", Sealed("not a document")},
      {"deciphers to a document without IDs", Sealed("<Ads><Other/></Ads>")},
      {"deciphers to nothing", Sealed("")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    promo::ResetStatics();
    Quillmarlocal::xmltype = XML::Global;
    ASSERT_TRUE(QuillmarAds::temp_parsingxml(
        Document("NativePopupCount=\"1\" Package1=\"http://i.test/l.one.png\" DN=\"Maker\" "
                 "UR=\"http://g.test/\" AUR=\"http://a.test/\""),
        installed));
    QuillmarAds::init(c.reply, kPassPhrase, installed);
    // Parsing in the Global stage leaves the counter at 0, so the 1 comes from the failed init
    // alone.
    EXPECT_EQ(QuillmarAds::isadIDS_loadcounter, 1);
    EXPECT_EQ(QuillmarAds::arlist, List{"http://i.test/l.one.png"});
    EXPECT_EQ(AGameUtils::MORE_APPS_DN, "Maker");
    EXPECT_EQ(QuillmarAds::UR, "http://g.test/");
    EXPECT_EQ(QuillmarAds::AUR, "http://a.test/");
    EXPECT_EQ(Quillmarlocal::xmltype, XML::Global);
  }
}

TEST_F(QuillmarAdsTest, TheAccountReplyAfterTheLocalParseIsTakenOnceAndMovesToGlobal) {
  ASSERT_TRUE(QuillmarAds::temp_parsingxml(
      Document("NativePopupCount=\"1\" Package1=\"http://i.test/l.one.png\" AUR=\"http://a.test/\""),
      installed));
  EXPECT_FALSE(QuillmarAds::isDataRead);
  const std::string account =
      Document("NativePopupCount=\"1\" Package1=\"http://i.test/a.one.png\" AUR=\"http://other/\"");
  // The step to Global needs a counter above 0 at the time of the parse, and the same step clears
  // it, which is why it reads 0 again below.
  QuillmarAds::init(Sealed(account), kPassPhrase, installed);
  EXPECT_EQ(QuillmarAds::dataObj, account);
  EXPECT_TRUE(QuillmarAds::isDataRead);
  EXPECT_EQ(QuillmarAds::arlist, List{"http://i.test/a.one.png"});
  EXPECT_EQ(QuillmarAds::AUR, "http://a.test/") << "the account stage stores no address";
  EXPECT_EQ(Quillmarlocal::xmltype, XML::Global);
  EXPECT_EQ(QuillmarAds::isadIDS_loadcounter, 0);

  // A second text in one stage is ignored; the global stage takes a new one.
  Quillmarlocal::xmltype = XML::AGlobal;
  platform::LogCapture log;
  // The stage was put back by hand while isDataRead is still true, so this text is dropped and the
  // list keeps its entry.
  QuillmarAds::setDataObj(Document("NativePopupCount=\"0\""), installed);
  EXPECT_TRUE(log.Contains("taken in this stage already"));
  EXPECT_EQ(QuillmarAds::arlist, List{"http://i.test/a.one.png"});
  Quillmarlocal::xmltype = XML::Global;
  // The same text is accepted now, and its count of 0 empties the list.
  QuillmarAds::setDataObj(Document("NativePopupCount=\"0\""), installed);
  EXPECT_TRUE(QuillmarAds::arlist.empty());
}

TEST_F(QuillmarAdsTest, ALocalTextThatDoesNotParseLeavesTheStageLocal) {
  platform::LogCapture log;
  EXPECT_FALSE(QuillmarAds::temp_parsingxml("", installed));
  EXPECT_FALSE(QuillmarAds::temp_parsingxml("<Ads><IDs", installed));
  EXPECT_EQ(log.Count("Ads Not Initialized"), 2);
  // A failed parse must not use up the Local stage, as that is one of the two stages that store
  // addresses.
  EXPECT_EQ(Quillmarlocal::xmltype, XML::Local);
  EXPECT_TRUE(QuillmarAds::arlist.empty());
}

}  // namespace
