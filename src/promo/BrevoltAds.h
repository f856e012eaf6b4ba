#pragma once

#include <string>
#include <string_view>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/scene/World.h"

namespace promo {

/// The one component through which the game asks for adverts, the rating page and the
/// more-apps page. It forwards each request to the mediation service.
class BrevoltAds : public platform::Cloneable<BrevoltAds> {
 public:
  // Scene-set fields
  /// The app's consent switch for the mediation service.
  bool userConsent = false;

  /// The registered facade, or else the first one among the active objects; null when
  /// there is none.
  static BrevoltAds* Instance(const platform::World& world);
  /// Instance, or null with a log line naming who asked.
  static BrevoltAds* Find(const platform::World& world, std::string_view requester);

  // Pages
  void RateUs();
  void MoreApps();

  // Adverts, by the scene's placement index
  /// Replaces the banner; false when the service refused it.
  bool ShowSmartBanner(int placement);
  void HideBanner();
  void ShowInterstitial(int placement);
  void ShowAdIcon(const platform::GameObject& anchor, int placement);
  void HideAdIcon(const platform::GameObject& anchor, int placement);
  void ShowNativeAd(const platform::GameObject& anchor, int placement);
  void HideNativeAd(const platform::GameObject& anchor, int placement);
  void ShowRewardedVideo(int placement);
  void LoadRewardedVideo(int placement);
  bool IsRewardedVideoAvailable(int placement);

  /// The first facade created; a later one removes its own object.
  static inline platform::Ref<BrevoltAds> registered;

 private:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void Open(std::string_view request, const std::string& url);
};

}  // namespace promo
