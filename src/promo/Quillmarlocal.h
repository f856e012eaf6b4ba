#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/NotCopied.h"
#include "promo/BrevoltNetworkHandlerDelegate.h"
#include "promo/NetworkHandler.h"

namespace promo {

/// The promotion's local-data loader: reads the local file at its first frame, then
/// within its time window requests the account stage and the global stage, and starts
/// the icon pre-cache. The static flags make it run once per app run, whichever scene
/// holds it. It owns its handlers, so its removal cancels their transfers.
class Quillmarlocal : public platform::Cloneable<Quillmarlocal, BrevoltNetworkHandlerDelegate> {
 public:
  enum class XML { Local = 0, Global = 1, AGlobal = 2 };

  static constexpr std::string_view kLocalFileName = "UserDetails.xml";
  static constexpr std::string_view kIconPreCacheObject = "LoadAdIcon";
  static constexpr std::string_view kIconPreCacheOperation = "loadAddsicon";

  /// Which stage the loader is in.
  static inline XML xmltype = XML::Local;
  /// The fetch is still to run in this app run, and its window is still open.
  static inline bool onetimecall = true;
  static inline bool onetimetimer = true;

  /// The local file's path; empty until the first frame found it.
  std::string filePath;
  /// One-shot flags of the account stage, the end of the fetch and the global stage.
  bool firstcheck = false;
  bool secondcheck = false;
  bool thirdcheck = false;
  /// Scaled seconds since the first frame, and the window's length.
  float time = 0;
  float scenetime = 10;

  void setnextscentimer(float settime) { scenetime += settime; }

  void NetworkCallFailure(const std::string& errorMsg) override;
  void NetworkCallSuccess(const std::string& data) override;

 private:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void TakeResult(const std::optional<std::string>& data);
  void ReadLocalFile();
  void AccountStage();
  void GlobalStage();
  void Configure();
  void StartIconPreCache();

  // A copy shares no handler and no request with its original.
  platform::NotCopied<std::vector<std::unique_ptr<NetworkHandler>>> handlers_;
};

}  // namespace promo
