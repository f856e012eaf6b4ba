/*
 * Carries a stage reply from its envelope into the shared statics. init deciphers and test-loads
 * it, setDataObj admits it, ParseJson keeps the tree and getIDs applies it, which also steps
 * Quillmarlocal::xmltype. The local file enters through temp_parsingxml and skips the admission
 * test. setConfig has to run before a reply is handled, since its halt flag makes init and
 * setDataObj return early.
 */
#include "promo/QuillmarAds.h"

#include "platform/base/Log.h"
#include "platform/device/InstalledApps.h"
#include "promo/AGameUtils.h"
#include "promo/AdIDs.h"
#include "promo/NetworkHandler.h"
#include "promo/PromoDocument.h"
#include "promo/Quillmarlocal.h"
#include "promo/StringCipher.h"
#include "promo/UtilsSdk.h"

namespace promo {
namespace {

using XML = Quillmarlocal::XML;

// A missing attribute keeps the value a previous document gave.
void StoreIfPresent(std::string& stored, const std::optional<std::string>& value) {
  if (value) stored = *value;
}

// Moves Local to AGlobal at once, but AGlobal to Global only after a result has set the counter.
// The counter then returns to 0; a 2 left from the account stage would look like the global reply.
// It runs per IDs element, so the second element of a local document finds AGlobal with counter 0
// and changes nothing.
void StepStage() {
  if (Quillmarlocal::xmltype == XML::Local) {
    Quillmarlocal::xmltype = XML::AGlobal;
  } else if (Quillmarlocal::xmltype == XML::AGlobal && QuillmarAds::isadIDS_loadcounter != 0) {
    Quillmarlocal::xmltype = XML::Global;
    QuillmarAds::isadIDS_loadcounter = 0;
  }
}

void ApplyIds(const PromoDocument::Ids& ids, const platform::InstalledApps& installed) {
  AdIDs::NativePopupCount = ids.nativePopupCount;
  // Cleared for each element, so the last IDs element alone decides the list.
  QuillmarAds::arlist.clear();
  for (const PromoDocument::Package& package : ids.packages) {
    if (!installed.IsInstalled(package.id)) QuillmarAds::arlist.push_back(package.address);
  }
  // An element applied in AGlobal changes the list but not the addresses. The test has to precede
  // StepStage, which would turn Local into AGlobal and so skip the local file's addresses.
  if (Quillmarlocal::xmltype == XML::Local || Quillmarlocal::xmltype == XML::Global) {
    StoreIfPresent(AGameUtils::MORE_APPS_DN, ids.DN);
    StoreIfPresent(QuillmarAds::UR, ids.UR);
    StoreIfPresent(QuillmarAds::AUR, ids.AUR);
  }
  StepStage();
}

}  // namespace

void QuillmarAds::setConfig(bool debugMode, std::string appName, std::string bundleVersion,
                            NetworkHandler& handler) {
  HaltEverything = !handler.NetworkAvailable();
  UtilsSdk::isDebugOn = debugMode;
  if (HaltEverything) {
    // No reply will come after a halt, so the waiting loader is told "no data" here.
    isadIDS_loadcounter = 1;
    return;
  }
  handler.seturl();
  handler.SetPackage();
  AdIDs::AppName = std::move(appName);
  AdIDs::AppBundleID = std::move(bundleVersion);
}

void QuillmarAds::init(const std::optional<std::string>& data, std::string_view passPhrase,
                       const platform::InstalledApps& installed) {
  if (HaltEverything) return;
  if (!data) {
    isadIDS_loadcounter = 1;
    return;
  }
  std::string error;
  std::string text = StringCipher::Decrypt(*data, passPhrase, &error);
  // Decrypt returns an empty string both for a failure and for an empty text; only the error tells
  // them apart.
  if (text.empty()) {
    return Fail(error.empty() ? "the reply deciphers to nothing"
                              : "the reply cannot be deciphered (" + error + ")");
  }
  // A trial load whose result is dropped: a bad reply is turned away before dataObj or isDataRead
  // changes.
  if (!LoadDocument(text)) return Fail("the reply is not a promotion document");
  // Set before setDataObj, because StepStage leaves AGlobal only on a nonzero counter. An accepted
  // account reply thus ends with 0, a global one with 2.
  isadIDS_loadcounter = 2;
  setDataObj(std::move(text), installed);
}

void QuillmarAds::setDataObj(std::string text, const platform::InstalledApps& installed) {
  // The account stage's reply has set the flag, so the global stage lowers it to let its own reply
  // in.
  if (Quillmarlocal::xmltype == XML::Global) isDataRead = false;
  if (HaltEverything) return;
  if (isDataRead) {
    platform::Log::Write("QuillmarAds: a document was taken in this stage already, ignored");
    return;
  }
  dataObj = std::move(text);
  isDataRead = true;
  if (ParseJson()) {
    getIDs(installed);
  } else {
    platform::Log::Write("Ads Not Initialized");
  }
}

bool QuillmarAds::temp_parsingxml(std::string text, const platform::InstalledApps& installed) {
  dataObj = std::move(text);
  if (!ParseJson()) {
    platform::Log::Write("Ads Not Initialized");
    return false;
  }
  getIDs(installed);
  return true;
}

bool QuillmarAds::ParseJson() {
  if (auto document = LoadDocument(dataObj)) xmlObj = std::move(document);
  // A failed load still returns true when an earlier tree is held, and getIDs then applies that
  // tree again.
  return xmlObj.has_value();
}

void QuillmarAds::getIDs(const platform::InstalledApps& installed) {
  if (!xmlObj) return;
  // Naming the member directly keeps the temporary PromoDocument alive for the whole loop.
  for (const PromoDocument::Ids& ids : PromoDocument::Parse(*xmlObj).ids) ApplyIds(ids, installed);
}

std::optional<platform::XmlDocument> QuillmarAds::LoadDocument(std::string_view text) {
  std::string error;
  auto document = platform::XmlDocument::Parse(text, &error);
  if (!document) {
    platform::Log::Write("QuillmarAds: the document does not load: " + error);
  } else if (document->root().Children("IDs").empty()) {
    platform::Log::Write("QuillmarAds: the document holds no IDs element");
    document.reset();
  }
  return document;
}

void QuillmarAds::Fail(std::string_view why) {
  platform::Log::Write("QuillmarAds: " + std::string(why) +
                       ": a failure, the promotion list and addresses stay");
  isadIDS_loadcounter = 1;
}

}  // namespace promo
