#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/base/Log.h"
#include "platform/device/InstalledApps.h"
#include "promo/PromoDocument.h"
#include "promo/PromoStatics.h"
#include "promo/QuillmarAds.h"
#include "promo/Quillmarlocal.h"

using promo::QuillmarAds;
using promo::Quillmarlocal;

namespace {

const platform::InstalledApps& Installed() {
  static const platform::InstalledApps installed = [] {
    platform::InstalledApps apps;
    apps.SetInstalled({"com.maker.one"});
    return apps;
  }();
  return installed;
}

bool IsStage(Quillmarlocal::XML stage) {
  return stage == Quillmarlocal::XML::Local || stage == Quillmarlocal::XML::AGlobal ||
         stage == Quillmarlocal::XML::Global;
}

}  // namespace

// The first byte picks the stage and the counter; the rest is taken as a deciphered
// document. Whatever it holds, the list stays within the count's bound and names
// only valid, not installed packages, and the stage stays one of the three.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (platform::Log::SetSink([](std::string_view) {}), true);
  (void)quiet;
  promo::ResetStatics();
  if (size > 0) {
    Quillmarlocal::xmltype = static_cast<Quillmarlocal::XML>(data[0] % 3);
    QuillmarAds::isadIDS_loadcounter = (data[0] / 3) % 3;
    ++data;
    --size;
  }
  const std::string text(reinterpret_cast<const char*>(data), size);
  QuillmarAds::temp_parsingxml(text, Installed());
  if (QuillmarAds::arlist.size() > promo::PromoDocument::kMaxPopupCount) std::abort();
  for (const std::string& address : QuillmarAds::arlist) {
    const std::string id = promo::PromoDocument::PackageIdOf(address);
    if (id.empty() || Installed().IsInstalled(id)) std::abort();
  }
  if (!IsStage(Quillmarlocal::xmltype)) std::abort();
  if (QuillmarAds::isadIDS_loadcounter < 0 || QuillmarAds::isadIDS_loadcounter > 2) std::abort();
  return 0;
}
