/*
 * Assigns start values to statics that several promo classes share and that would otherwise carry
 * one run's state into the next. The values have to match the initializers in those classes: the
 * loader's two flags return to true, because false means its run is over.
 */
#include "promo/PromoStatics.h"

#include "promo/AGameUtils.h"
#include "promo/AdIDs.h"
#include "promo/BackToMainMenuAd.h"
#include "promo/BrevoltAds.h"
#include "promo/QuillmarAds.h"
#include "promo/Quillmarlocal.h"
#include "promo/UtilsSdk.h"

namespace promo {

void ResetStatics() {
  BrevoltAds::registered = nullptr;
  BackToMainMenuAd::isBack = false;
  QuillmarAds::dataObj.clear();
  QuillmarAds::isDataRead = false;
  QuillmarAds::xmlObj.reset();
  QuillmarAds::arlist.clear();
  QuillmarAds::UR.clear();
  QuillmarAds::AUR.clear();
  QuillmarAds::isadIDS_loadcounter = 0;
  QuillmarAds::HaltEverything = false;
  AdIDs::NativePopupCount = 0;
  AdIDs::AppName.clear();
  AdIDs::AppBundleID.clear();
  AGameUtils::PACKAGE_NAME.clear();
  AGameUtils::MORE_APPS_DN.clear();
  UtilsSdk::isDebugOn = false;
  Quillmarlocal::xmltype = Quillmarlocal::XML::Local;
  Quillmarlocal::onetimecall = true;
  Quillmarlocal::onetimetimer = true;
}

}  // namespace promo
