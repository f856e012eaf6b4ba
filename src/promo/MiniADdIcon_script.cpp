/*
 * Picks a random list entry, loads its icon and shows it, then keeps replacing it with further
 * entries by a sliding swap. OnGUI drives the first choice and the slide, while routines handle
 * loads and delays. Rotation is a handshake between two flags: isNicon says the next icon is
 * ready, isTransicon says the switch is due, and whichever comes second starts the slide. When the
 * slide ends, rearrangethings makes the next app the current one and begins the following round.
 * Disabling stops loads and timers, and OnEnable decides from the remaining state how to go on.
 */
#include "promo/MiniADdIcon_script.h"

#include <algorithm>

#include "platform/base/Log.h"
#include "platform/device/PersistentFiles.h"
#include "platform/device/SettingsStore.h"
#include "platform/device/UrlOpener.h"
#include "platform/net/HttpClient.h"
#include "platform/render/Texture.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectLayout.h"
#include "promo/IconCache.h"
#include "promo/PromoDocument.h"
#include "promo/PromoSettings.h"
#include "promo/QuillmarAds.h"

namespace promo {

using platform::ComponentOperations;
using platform::Log;

// OnCrossbtn passes "OnthisObject" to CallLater as a string, so that spelling and the table entry
// must stay alike.
const ComponentOperations& MiniADdIcon_script::Operations() const {
  static const ComponentOperations table{
      {ComponentOperations::Op("OnMiniaddicon", &MiniADdIcon_script::OnMiniaddicon),
       ComponentOperations::Op("OnCrossbtn", &MiniADdIcon_script::OnCrossbtn),
       ComponentOperations::Op("OnthisObject", &MiniADdIcon_script::OnthisObject),
       ComponentOperations::Op("ManageswitchController",
                               &MiniADdIcon_script::ManageswitchController),
       ComponentOperations::Op("switchicontransitionmanager",
                               &MiniADdIcon_script::switchicontransitionmanager),
       ComponentOperations::Op("GetAddPackage", &MiniADdIcon_script::GetAddPackage),
       ComponentOperations::Op("temporaryload_icon", &MiniADdIcon_script::temporaryload_icon)},
      &Component::Operations()};
  return table;
}

platform::Image* MiniADdIcon_script::IconImage() const {
  return gameObject().GetComponent<platform::Image>();
}

platform::Image* MiniADdIcon_script::ChildImage() const {
  platform::GameObject* next = child.Get();
  return next ? next->GetComponent<platform::Image>() : nullptr;
}

// Sets up the slide path and clears the choice, leaving checkurl false so that OnGUI picks the
// first app. Rotation needs a child, a rectangle and both images; if one is missing, switchadicon
// goes off and a single icon is shown.
void MiniADdIcon_script::Start() {
  checktransition = false;
  recursivecalls = 0;
  const auto* layout = gameObject().GetComponent<platform::RectLayout>();
  if (transform().childCount() == 0) {
    switchadicon = false;
  } else {
    child = transform().GetChild(0)->gameObject();
    if (layout) {
      const platform::Vector2 at = layout->anchoredPosition;
      // The slide runs from the resting place to one canvas width left of the anchor. With x = 100
      // and a canvas 1280 wide, it goes from 100 to -1280, a distance of 1380.
      startMarker = {at.x, at.y, 0.0f};
      endMarker = {-layout->CanvasRect().width, at.y, 0.0f};
    }
  }
  // The slide moves the rectangle and swaps the images: without them there is nothing to rotate.
  if (switchadicon && (!layout || !IconImage() || !ChildImage())) {
    Log::Write("MiniADdIcon_script: '" + gameObject().name() +
               "' or its child has no rectangle and image, no rotation");
    switchadicon = false;
  }
  checkurl = false;
  checkshowadd = true;
  url.clear();
  miniicon_url.clear();
  tempaddpackage.clear();
  switchtempaddpackage.clear();
  if (platform::Image* image = IconImage()) {
    // Hidden until GetAddPackage has a sprite for it. With no image at all, checkshowadd goes
    // false and ChooseFirst deactivates the object instead of loading.
    image->SetEnabled(false);
  } else {
    checkshowadd = false;
  }
  // Without a sprite an image draws a plain rectangle: the child waits for the next icon.
  if (platform::Image* image = ChildImage()) image->SetEnabled(false);
  if (QuillmarAds::arlist.empty()) Deactivate();
}

void MiniADdIcon_script::OnEnable() {
  if (QuillmarAds::arlist.empty()) {
    Deactivate();
    return;
  }
  // No first app has been settled yet, so there is nothing to resume here and OnGUI carries on
  // with the choice.
  if (!checkurl) return;
  // The next icon was already loaded when the object was disabled, so its slide starts now, from
  // the beginning with a new start time.
  if (isNicon) {
    switchicontransitionmanager();
    return;
  }
  // No next icon is ready, so the choice starts over: clearing tempurl and checkurl makes OnGUI
  // draw a new entry and start new timers. isTransicon is cleared too, or a switch due before the
  // disable would fire as soon as the next icon loaded.
  if (platform::Image* image = IconImage()) image->SetEnabled(false);
  checkurl = false;
  tempurl.clear();
  isTransicon = false;
  recursivecalls = 0;
}

void MiniADdIcon_script::OnDisable() {
  StopCycle();
}

void MiniADdIcon_script::OnDestroy() {
  StopCycle();
  ReleaseSprites();
}

// Whatever was loading or waiting stops with the icon; a re-enable resumes from the state.
void MiniADdIcon_script::StopCycle() {
  StopAllRoutines();
  first_.value.transfer.Cancel();
  next_.value.transfer.Cancel();
  // A stopped temporaryload_icon can no longer clear this flag itself; left set, it would make
  // ManageswitchController return at once from then on.
  loadingNext_ = false;
  retryDelay_ = 0;
  rotationPaused_ = false;
  // Forgetting the failures gives each entry a new chance after a re-enable, and the retry delay
  // starts again from its first value.
  failedAddresses_.clear();
}

void MiniADdIcon_script::ReleaseSprites() {
  if (platform::Image* image = IconImage()) image->sprite.reset();
  if (platform::Image* image = ChildImage()) image->sprite.reset();
  tempaddsprite.reset();
  switchtempaddsprite.reset();
}

void MiniADdIcon_script::Deactivate() {
  gameObject().SetActive(false);
}

void MiniADdIcon_script::OnGUI() {
  if (!checkurl) ChooseFirst();
  if (checktransition) do_transition();
}

// The overlay draws every frame: the count is logged when it changes, not once a frame.
void MiniADdIcon_script::LogCount() {
  const std::size_t count = QuillmarAds::arlist.size();
  // loggedCount_ starts without a value, so the first count is logged even when it is 0.
  if (loggedCount_ == count) return;
  loggedCount_ = count;
  Log::Write("Count-" + std::to_string(count));
}

std::string MiniADdIcon_script::RandomEntry() {
  const auto& list = QuillmarAds::arlist;
  // An empty list has no index to draw, so it yields an empty string.
  if (list.empty()) return {};
  const int index = world().random().Range(0, static_cast<int>(list.size()));
  return list[static_cast<std::size_t>(index)];
}

// Works in two calls. The first draws tempurl and, with rotation on, starts the timers: a next app
// is picked after 2 s and the switch falls due after 4 s. The second call resolves the package and
// store link, sets checkurl so that OnGUI stops calling, and starts the load.
void MiniADdIcon_script::ChooseFirst() {
  if (tempurl.empty()) {
    LogCount();
    if (QuillmarAds::arlist.empty()) return;
    tempurl = RandomEntry();
    if (switchadicon) {
      StartRoutine(CallManageRoutine(kFirstPickDelay));
      StartRoutine(CallswitchRoutine(kFirstSwitchDelay));
    }
    return;
  }
  url = tempurl;
  tempaddpackage = PromoDocument::PackageIdOf(url);
  checkurl = true;
  miniicon_url = PromoSettings::StoreLink(Service<platform::SettingsStore>(), tempaddpackage);
  if (checkshowadd) {
    StartRoutine(GetAddPackage());
  } else {
    Deactivate();
  }
}

// The strings are taken by value because the routine outlives the call that starts it. fetch is a
// reference held across the wait and by the reply callback, so it must outlive both; the callers
// pass the members first_ and next_. On return either icon is set or error tells why not.
platform::Routine MiniADdIcon_script::FetchIcon(std::string packageId, std::string address,
                                                IconFetch& fetch) {
  fetch.icon.reset();
  fetch.error.clear();
  if (IconCache::FileName(packageId).empty()) {
    fetch.error = "'" + address + "' names no valid package id";
    co_return;
  }
  const auto& files = Service<platform::PersistentFiles>();
  // A cached icon ends the routine without a request. Load removes an unusable file, so the
  // download below can replace it.
  fetch.icon = IconCache::Load(files, packageId);
  if (fetch.icon) co_return;
  // Must be emptied before the request, since the wait below ends as soon as reply holds a value.
  fetch.reply.reset();
  fetch.transfer = Service<platform::HttpClient>().Get(
      IconCache::Request(address),
      [&fetch](const platform::HttpReply& reply) { fetch.reply = reply; });
  co_await platform::WaitUntil([&fetch] { return fetch.reply.has_value(); });
  if (!fetch.reply->ok()) {
    fetch.error = fetch.reply->error;
  } else {
    fetch.icon = IconCache::Store(files, packageId, fetch.reply->bytes(), &fetch.error);
  }
  fetch.reply.reset();
}

// Covers the whole texture with a centred pivot. Null when no texture could be made, which callers
// handle like a failed load.
std::shared_ptr<platform::Sprite> MiniADdIcon_script::SpriteOf(const platform::Bitmap& icon,
                                                               const std::string& name) const {
  auto texture = platform::Texture::FromBitmap(name, icon);
  if (!texture) return nullptr;
  const platform::Rect whole{0, 0, static_cast<float>(texture->width()),
                             static_cast<float>(texture->height())};
  return platform::Sprite::Create(texture, whole, {0.5f, 0.5f}, kSpritePixelsPerUnit);
}

platform::Routine MiniADdIcon_script::GetAddPackage() {
  co_await FetchIcon(tempaddpackage, url, first_.value);
  auto sprite = first_.value.icon ? SpriteOf(*first_.value.icon, tempaddpackage) : nullptr;
  // The sprite has been built by now, so the decoded bitmap need not be kept.
  first_.value.icon.reset();
  if (!sprite) {
    Log::Write("this run");
    Log::Write("MiniADdIcon_script: no icon for " + url + ": " + first_.value.error);
    // checkurl stays true, so a later enable takes the restart branch of OnEnable and draws
    // another entry.
    Deactivate();
    co_return;
  }
  tempaddsprite = sprite;
  if (platform::Image* image = IconImage()) {
    image->SetEnabled(true);
    image->sprite = tempaddsprite;
  }
}

// Picks the next app: at most kMaxRepeatPicks draws, the last taken even if it repeats the
// one shown. A pick on an empty list waits like a failed load.
void MiniADdIcon_script::ManageswitchController() {
  // One pick at a time: nothing happens while a next icon is loading or waiting for its slide, or
  // after every entry has failed. This lets timers and rearrangethings call it freely.
  if (isNicon || !switchadicon || loadingNext_ || rotationPaused_) return;
  if (QuillmarAds::arlist.empty()) {
    NextIconFailed();
    return;
  }
  while (true) {
    switchurl = RandomEntry();
    ++recursivecalls;
    const std::string package = PromoDocument::PackageIdOf(switchurl);
    // With a single-entry list every draw repeats the app shown, so the 13th is accepted and the
    // loop ends.
    if (package != tempaddpackage || recursivecalls >= kMaxRepeatPicks) {
      recursivecalls = 0;
      switchtempaddpackage = package;
      // Set before the routine starts, so another call cannot start a second load into next_.
      loadingNext_ = true;
      StartRoutine(temporaryload_icon());
      return;
    }
  }
}

platform::Routine MiniADdIcon_script::temporaryload_icon() {
  loadingNext_ = true;
  // Copied so that the failure is recorded under the address that was actually loaded, even if
  // switchurl changes during the wait.
  const std::string address = switchurl;
  co_await FetchIcon(switchtempaddpackage, address, next_.value);
  loadingNext_ = false;
  auto sprite = next_.value.icon ? SpriteOf(*next_.value.icon, switchtempaddpackage) : nullptr;
  next_.value.icon.reset();
  if (!sprite) {
    Log::Write("MiniADdIcon_script: next icon " + address + " failed: " + next_.value.error);
    // Recorded before NextIconFailed, which checks the whole list against this set. In a list of
    // three, the third distinct failure in a row pauses rotation.
    failedAddresses_.insert(address);
    NextIconFailed();
    co_return;
  }
  retryDelay_ = 0;
  failedAddresses_.clear();
  switchtempaddsprite = sprite;
  if (platform::Image* image = ChildImage()) {
    image->sprite = switchtempaddsprite;
    image->SetEnabled(true);
  }
  isNicon = true;
  // The switch timer ran out during the load and left isTransicon set, so the slide starts now.
  if (isTransicon) switchicontransitionmanager();
}

// Never a retry from inside the failed call, nor one per frame: the next pick waits,
// longer after each failure, and stops once every entry has failed.
void MiniADdIcon_script::NextIconFailed() {
  const auto& list = QuillmarAds::arlist;
  // all_of is true for an empty list, hence the separate check: an empty list waits and retries
  // instead of pausing.
  const bool allFailed = !list.empty() && std::all_of(list.begin(), list.end(), [&](const auto& e) {
    return failedAddresses_.contains(e);
  });
  if (allFailed) {
    rotationPaused_ = true;
    Log::Write("MiniADdIcon_script: every icon of the list failed, rotation paused");
    return;
  }
  // Successive failures wait 2, 4, 8, 16, 32 and then 60 s. A successful load resets the delay to
  // 0.
  retryDelay_ = retryDelay_ == 0 ? kFirstRetryDelay : std::min(retryDelay_ * 2, kMaxRetryDelay);
  StartRoutine(CallManageRoutine(retryDelay_));
}

platform::Routine MiniADdIcon_script::CallManageRoutine(float seconds) {
  co_await platform::WaitRealSeconds(seconds);
  ManageswitchController();
}

platform::Routine MiniADdIcon_script::CallswitchRoutine(float seconds) {
  co_await platform::WaitRealSeconds(seconds);
  switchicontransitionmanager();
}

// Called when the switch timer ends, when a late icon arrives and on re-enable. With the next icon
// ready it starts the slide; otherwise it only notes that the switch is due, and
// temporaryload_icon calls it again.
void MiniADdIcon_script::switchicontransitionmanager() {
  if (!switchadicon) return;
  if (isNicon) {
    checktransition = true;
    startTime = world().time().realtimeSinceStartup();
    isTransicon = false;
    journeyLength = platform::Vector3::Distance(startMarker, endMarker);
  } else {
    isTransicon = true;
  }
}

void MiniADdIcon_script::SetIconPosition(platform::Vector3 position) {
  if (auto* layout = gameObject().GetComponent<platform::RectLayout>()) {
    layout->anchoredPosition = {position.x, position.y};
  }
}

void MiniADdIcon_script::do_transition() {
  // Nothing to travel, or no speed to travel at: the swap happens at once instead of 0/0.
  const bool slides = journeyLength > 0 && speed > 0;
  // The fraction of the path covered, from the same clock as startTime. At speed 200 over 1380
  // units, 3.45 s gives 0.5 and the slide takes 6.9 s. The fallback 2.0 lies past the end, so it
  // goes straight to the swap.
  const float t =
      slides ? (world().time().realtimeSinceStartup() - startTime) * speed / journeyLength : 2.0f;
  SetIconPosition(platform::Vector3::Lerp(startMarker, endMarker, t));
  if (t <= 1.0f) return;
  checktransition = false;
  // Back to the resting place together with the new sprite, so the next app's icon takes over
  // where the old one stood.
  SetIconPosition(startMarker);
  // The icon's previous sprite is dropped here; the child keeps showing the same until
  // the following icon replaces it.
  tempaddsprite = switchtempaddsprite;
  if (platform::Image* image = IconImage()) image->sprite = tempaddsprite;
  rearrangethings();
}

// Promotes the next app to the current one. The new package must be in place and isNicon cleared
// before ManageswitchController runs: it compares draws with tempaddpackage and returns early
// while isNicon is set.
void MiniADdIcon_script::rearrangethings() {
  tempaddpackage = switchtempaddpackage;
  url = switchurl;
  miniicon_url = PromoSettings::StoreLink(Service<platform::SettingsStore>(), tempaddpackage);
  isNicon = false;
  const auto& list = QuillmarAds::arlist;
  // Counts entries that contain the package id as a substring, so an app listed more often stays
  // longer: three matches give 6 s, none gives 2 s.
  const auto listed = std::count_if(list.begin(), list.end(), [&](const std::string& entry) {
    return !tempaddpackage.empty() && entry.find(tempaddpackage) != std::string::npos;
  });
  // An app no longer listed still waits one period, never a switch on every frame.
  StartRoutine(CallswitchRoutine(2.0f * static_cast<float>(std::max<long>(listed, 1))));
  ManageswitchController();
}

void MiniADdIcon_script::OnMiniaddicon() {
  if (miniicon_url.empty() || tempaddpackage.empty()) {
    Log::Write("MiniADdIcon_script: no store link to open");
    return;
  }
  Service<platform::UrlOpener>().Open(miniicon_url);
}

// The re-show is a delayed call, which keeps counting while the object is inactive.
void MiniADdIcon_script::OnCrossbtn() {
  // A press while already hidden is ignored, so it cannot queue a second re-show.
  if (!gameObject().activeSelf()) return;
  Deactivate();
  CallLater("OnthisObject", kHideSeconds);
}

void MiniADdIcon_script::OnthisObject() {
  gameObject().SetActive(true);
}

}  // namespace promo
