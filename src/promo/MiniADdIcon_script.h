#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>

#include "platform/base/Bitmap.h"
#include "platform/base/Vector3.h"
#include "platform/net/HttpReply.h"
#include "platform/net/HttpTransfer.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/NotCopied.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Routine.h"

namespace platform {
class Image;
class RectLayout;
}  // namespace platform

namespace promo {

/// The cross-promotion icon: shows one promoted app picked at random from the promotion
/// list, opens its store page when tapped and, when it has a child image, rotates through
/// the list by sliding aside to the next app's icon. It draws through its user-interface
/// image; the close button hides it for 11 s.
class MiniADdIcon_script : public platform::Cloneable<MiniADdIcon_script> {
 public:
  static constexpr float kSpritePixelsPerUnit = 128.0f;
  static constexpr float kHideSeconds = 11.0f;
  static constexpr float kFirstPickDelay = 2.0f;
  static constexpr float kFirstSwitchDelay = 4.0f;
  static constexpr int kMaxRepeatPicks = 13;
  /// A failed next icon is tried again after this, doubling up to kMaxRetryDelay.
  static constexpr float kFirstRetryDelay = 2.0f;
  static constexpr float kMaxRetryDelay = 60.0f;

  // Scene-set
  /// Rotation on; forced off before the first frame when it cannot rotate.
  bool switchadicon = true;
  float speed = 200.0f;

  // The app shown
  std::string url;
  std::string miniicon_url;
  std::string tempaddpackage;
  std::shared_ptr<platform::Sprite> tempaddsprite;
  std::string tempurl;
  bool checkurl = false;
  bool checkshowadd = true;

  // The next app (rotation)
  std::string switchtempaddpackage;
  std::string switchurl;
  std::shared_ptr<platform::Sprite> switchtempaddsprite;
  bool isNicon = false;
  bool isTransicon = false;
  int recursivecalls = 0;
  platform::Ref<platform::GameObject> child;

  // The slide, in the icon rectangle's anchored position
  float journeyLength = 0;
  float startTime = 0;
  platform::Vector3 startMarker;
  platform::Vector3 endMarker;
  bool checktransition = false;

  // Buttons
  void OnMiniaddicon();
  void OnCrossbtn();
  void OnthisObject();

  // Rotation steps, also run by the timers
  void ManageswitchController();
  void switchicontransitionmanager();
  void do_transition();
  void rearrangethings();

  /// The wait before the next try of a failed next icon; 0 while none failed.
  float retryDelay() const { return retryDelay_; }
  /// Every entry of the list failed to load as the next icon: rotation waits for a re-enable.
  bool rotationPaused() const { return rotationPaused_; }

  const platform::ComponentOperations& Operations() const override;

 private:
  // One icon load: from the cache, else downloaded and cached.
  struct IconFetch {
    platform::HttpTransfer transfer;
    std::optional<platform::HttpReply> reply;
    std::optional<platform::Bitmap> icon;
    std::string error;
  };

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnGUI() override;

  // Choice of the first app
  void ChooseFirst();
  void LogCount();
  std::string RandomEntry();
  void Deactivate();

  // Loads
  platform::Routine GetAddPackage();
  platform::Routine temporaryload_icon();
  platform::Routine FetchIcon(std::string packageId, std::string address, IconFetch& fetch);
  std::shared_ptr<platform::Sprite> SpriteOf(const platform::Bitmap& icon,
                                             const std::string& name) const;
  void NextIconFailed();

  // Timers
  platform::Routine CallManageRoutine(float seconds);
  platform::Routine CallswitchRoutine(float seconds);

  void SetIconPosition(platform::Vector3 position);
  void StopCycle();
  void ReleaseSprites();
  platform::Image* IconImage() const;
  platform::Image* ChildImage() const;

  platform::NotCopied<IconFetch> first_;
  platform::NotCopied<IconFetch> next_;
  bool loadingNext_ = false;
  float retryDelay_ = 0;
  bool rotationPaused_ = false;
  std::set<std::string> failedAddresses_;
  std::optional<std::size_t> loggedCount_;
};

}  // namespace promo
