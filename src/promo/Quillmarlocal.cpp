/*
 * Drives the fetch as a state machine stepped once per frame. Start reads the local file, Update
 * keeps the time window and picks a stage from xmltype, and the stage sends its request through
 * Configure. The reply returns through the two NetworkCall methods to QuillmarAds::init, which may
 * move xmltype on for a later Update. The instance checks make a step happen once per loader,
 * while the statics end the fetch for the whole run.
 */
#include "promo/Quillmarlocal.h"

#include <cstdint>
#include <exception>
#include <optional>
#include <vector>

#include "platform/base/Log.h"
#include "platform/device/AppIdentity.h"
#include "platform/device/InstalledApps.h"
#include "platform/device/PersistentFiles.h"
#include "platform/device/SettingsStore.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "promo/AGameUtils.h"
#include "promo/GameId.h"
#include "promo/QuillmarAds.h"
#include "promo/StringCipher.h"

namespace promo {

void Quillmarlocal::NetworkCallFailure(const std::string& errorMsg) {
  platform::Log::Write("Quillmarlocal: the stage request failed: " + errorMsg);
  TakeResult(std::nullopt);
}

void Quillmarlocal::NetworkCallSuccess(const std::string& data) { TakeResult(data); }

// Both outcomes meet here, nullopt standing for failure. The catch keeps a standard exception from
// travelling back into the handler that called.
void Quillmarlocal::TakeResult(const std::optional<std::string>& data) {
  try {
    QuillmarAds::init(data, AGameUtils::Cipher_Passwords(Service<platform::SettingsStore>()),
                      Service<platform::InstalledApps>());
  } catch (const std::exception&) {
    platform::Log::Write("Ads Not Initialized");
  }
}

void Quillmarlocal::Start() {
  world().time().SetTimeScale(1);
  time = 0;
  // Once the fetch is over the three checks stay false, so a later loader sends nothing.
  if (!onetimecall) return;
  AGameUtils::PACKAGE_NAME = Service<platform::AppIdentity>().packageId();
  // Only the first loader of the run reads the local file: a later one keeps the
  // stage and the list that the requests have reached.
  if (xmltype == XML::Local) ReadLocalFile();
  firstcheck = true;
  secondcheck = true;
  thirdcheck = true;
}

void Quillmarlocal::ReadLocalFile() {
  std::string error;
  const std::optional<std::string> folder =
      GameId::StoredFolderName(Service<platform::SettingsStore>(), &error);
  const auto& files = Service<platform::PersistentFiles>();
  std::optional<std::vector<std::uint8_t>> bytes;
  // Without a folder, bytes stays empty and error keeps the reason, so the branch below reports
  // every kind of failure.
  if (folder) {
    if (const auto path = files.PathOf(*folder, kLocalFileName, &error)) filePath = path->string();
    bytes = files.Read(*folder, kLocalFileName, StringCipher::kMaxTextBytes, &error);
  }
  if (!bytes) {
    platform::Log::Write("Ads Not Initialized");
    platform::Log::Write("Quillmarlocal: " + std::string(kLocalFileName) + ": " + error);
    return;
  }
  // A view of the bytes, not a copy, so bytes has to outlive the Decrypt call.
  const std::string_view envelope(reinterpret_cast<const char*>(bytes->data()), bytes->size());
  std::string text = StringCipher::Decrypt(
      envelope, AGameUtils::Cipher_Passwords(Service<platform::SettingsStore>()), &error);
  if (text.empty()) {
    platform::Log::Write("Quillmarlocal: " + std::string(kLocalFileName) +
                         " cannot be deciphered: " + error);
  }
  // An empty text is passed on too. It holds no IDs element, so with no earlier tree it is
  // rejected and the stage stays Local, for which Update has no request.
  QuillmarAds::temp_parsingxml(std::move(text), Service<platform::InstalledApps>());
}

void Quillmarlocal::Update() {
  if (!onetimetimer) return;
  // Tested before time is advanced. With a window of 10, a frame that takes time from 9.9 to 10.1
  // still runs its stage, and the next frame closes the window.
  if (time > scenetime) {
    onetimetimer = false;
    onetimecall = false;
  } else {
    time += world().time().deltaTime();
  }
  if (!onetimecall) return;
  // A stage whose address is empty idles until one is stored or the window closes.
  if (xmltype == XML::AGlobal && !QuillmarAds::AUR.empty()) {
    AccountStage();
  } else if (xmltype == XML::Global && !QuillmarAds::UR.empty()) {
    GlobalStage();
  }
}

// Its requests end with it, so no reply reaches a removed loader.
void Quillmarlocal::OnDestroy() { handlers_.value.clear(); }

// The desktop window keeps the screen awake already, so a stage has nothing to
// call for that.
void Quillmarlocal::AccountStage() {
  if (firstcheck) {
    firstcheck = false;
    Configure();
  } else if (QuillmarAds::isadIDS_loadcounter == 1 && secondcheck) {
    onetimecall = false;
    secondcheck = false;
  }
}

void Quillmarlocal::GlobalStage() {
  if (thirdcheck) {
    thirdcheck = false;
    Configure();
  }
  // Read after Configure, so a halt set there is handled in the same frame. A failure starts the
  // pre-cache as well, because the list from an earlier stage is still in place.
  const int counter = QuillmarAds::isadIDS_loadcounter;
  if ((counter == 1 || counter == 2) && secondcheck) {
    onetimecall = false;
    secondcheck = false;
    StartIconPreCache();
  }
}

void Quillmarlocal::Configure() {
  // Stored before use, so the loader owns the handler while its request runs. The pointer keeps
  // the first handler at its address when the second one makes the vector grow.
  handlers_.value.push_back(std::make_unique<NetworkHandler>(*this));
  QuillmarAds::setConfig(false, std::string(Service<platform::AppIdentity>().productName()), "1",
                         *handlers_.value.back());
}

// By name, so that the loader needs nothing of the pre-cache's class.
void Quillmarlocal::StartIconPreCache() {
  platform::GameObject* icon = world().Find(kIconPreCacheObject);
  if (!icon) {
    platform::Log::Write("Quillmarlocal: no " + std::string(kIconPreCacheObject) +
                         " object, the icons are not pre-cached");
    return;
  }
  icon->SendMessageUpwards(kIconPreCacheOperation);
}

}  // namespace promo
