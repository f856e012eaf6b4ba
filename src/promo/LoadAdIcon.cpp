#include "promo/LoadAdIcon.h"

#include "platform/base/Log.h"
#include "platform/device/PersistentFiles.h"
#include "platform/net/HttpClient.h"
#include "promo/IconCache.h"
#include "promo/PromoDocument.h"
#include "promo/QuillmarAds.h"

namespace promo {

using platform::ComponentOperations;

const ComponentOperations& LoadAdIcon::Operations() const {
  static const ComponentOperations table{
      {ComponentOperations::Op("loadAddsicon", &LoadAdIcon::loadAddsicon),
       ComponentOperations::Op("Temp_atbackend_GetAddPackage",
                               &LoadAdIcon::Temp_atbackend_GetAddPackage)},
      &Component::Operations()};
  return table;
}

void LoadAdIcon::loadAddsicon() {
  if (walking_) return;
  if (!IsActiveAndEnabled()) {
    platform::Log::Write("LoadAdIcon: inactive, icons not cached");
    return;
  }
  walking_ = true;
  StartRoutine(Temp_atbackend_GetAddPackage());
}

// A loop, not a call per icon: the list can be long and the walk must not nest.
platform::Routine LoadAdIcon::Temp_atbackend_GetAddPackage() {
  const auto& files = Service<platform::PersistentFiles>();
  // The list is read afresh at each step: a later stage may replace it meanwhile.
  while (iterateicon >= 0 && static_cast<std::size_t>(iterateicon) < QuillmarAds::arlist.size()) {
    url = QuillmarAds::arlist[static_cast<std::size_t>(iterateicon)];
    tempaddpackage = PromoDocument::PackageIdOf(url);
    if (tempaddpackage.empty()) {
      platform::Log::Write("LoadAdIcon: " + url + " names no valid package id, skipped");
    } else if (IconCache::Contains(files, tempaddpackage)) {
      co_await platform::NextFrame();
    } else {
      reply_.reset();
      transfer_.value = Service<platform::HttpClient>().Get(
          IconCache::Request(url), [this](const platform::HttpReply& reply) { reply_ = reply; });
      co_await platform::WaitUntil([this] { return reply_.has_value(); });
      if (!reply_->ok()) {
        platform::Log::Write("Internet not connected-- couldnot find icon");
        break;
      }
      std::string error;
      if (!IconCache::Store(files, tempaddpackage, reply_->bytes(), &error)) {
        platform::Log::Write("LoadAdIcon: " + url + " is not an icon (" + error + "), not cached");
      }
      reply_.reset();
    }
    ++iterateicon;
  }
  walking_ = false;
}

// Routines stop with the object; the transfer goes with them, so no reply reaches a
// walk that is over.
void LoadAdIcon::StopWalk() {
  StopAllRoutines();
  transfer_.value.Cancel();
  reply_.reset();
  walking_ = false;
}

void LoadAdIcon::OnDisable() {
  StopWalk();
}

void LoadAdIcon::OnDestroy() {
  StopWalk();
}

}  // namespace promo
