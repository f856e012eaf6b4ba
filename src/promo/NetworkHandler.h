#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>

#include "platform/net/HttpReply.h"
#include "platform/net/HttpTransfer.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Routine.h"
#include "promo/BrevoltNetworkHandlerDelegate.h"
#include "promo/StringCipher.h"

namespace promo {

/// One request of the staged fetch. It owns its transfer, so dropping the handler
/// cancels it and nothing calls back; its delegate runs the wait and gets the result.
class NetworkHandler {
 public:
  static constexpr std::size_t kMaxDocumentBytes = StringCipher::kMaxTextBytes;
  static constexpr std::chrono::milliseconds kConnectTimeout{5'000};
  static constexpr std::chrono::milliseconds kTotalTimeout{15'000};

  explicit NetworkHandler(BrevoltNetworkHandlerDelegate& delegate);
  NetworkHandler(const NetworkHandler&) = delete;
  NetworkHandler& operator=(const NetworkHandler&) = delete;

  /// The address to request; empty until seturl.
  std::string url;
  /// Cleared once the result is delivered.
  platform::Ref<BrevoltNetworkHandlerDelegate> networkDelegate;

  /// Takes the address of the loader's stage: `UR` in Global, `AUR` in AGlobal.
  void seturl();
  /// The Package property's setter: sends the request when the network is reachable.
  /// The value it was given was never used, so it takes none.
  void SetPackage();
  /// GETs `url` unchanged and starts the wait on the delegate.
  void SendRequest();
  /// False also when the delegate is gone.
  bool NetworkAvailable() const;

 private:
  platform::Routine WaitForRequest();
  void Deliver(const platform::HttpReply& reply);

  platform::HttpTransfer transfer_;
  std::optional<platform::HttpReply> reply_;
};

}  // namespace promo
