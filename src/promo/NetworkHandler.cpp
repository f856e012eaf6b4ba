/*
 * Fetches one text document for a delegate and reports the outcome to it. The caller runs seturl
 * and then SetPackage, which sends the request only when the network is reachable; a routine on
 * the delegate waits for the reply, and Deliver turns it into a success or failure call.
 * Afterwards the delegate reference is cleared, so the handler serves one delivered result.
 */
#include "promo/NetworkHandler.h"

#include <string_view>

#include "platform/base/Log.h"
#include "platform/device/Reachability.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpRequest.h"
#include "promo/QuillmarAds.h"
#include "promo/Quillmarlocal.h"
#include "promo/UtilsSdk.h"

namespace promo {

NetworkHandler::NetworkHandler(BrevoltNetworkHandlerDelegate& delegate)
    : networkDelegate(delegate) {}

void NetworkHandler::seturl() {
  // Any other stage leaves url as it was.
  if (Quillmarlocal::xmltype == Quillmarlocal::XML::Global) url = QuillmarAds::UR;
  if (Quillmarlocal::xmltype == Quillmarlocal::XML::AGlobal) url = QuillmarAds::AUR;
}

void NetworkHandler::SetPackage() {
  if (NetworkAvailable()) {
    SendRequest();
  } else {
    // Only logged: the delegate gets neither a success nor a failure call when offline.
    platform::Log::Write("Internet Not Available...");
  }
}

bool NetworkHandler::NetworkAvailable() const {
  BrevoltNetworkHandlerDelegate* delegate = networkDelegate.Get();
  return delegate && UtilsSdk::IsNetworkAvailable(delegate->Service<platform::Reachability>());
}

void NetworkHandler::SendRequest() {
  BrevoltNetworkHandlerDelegate* delegate = networkDelegate.Get();
  if (!delegate) return;
  // An old reply would end the new wait at once, so it is cleared before the request.
  reply_.reset();
  transfer_ = delegate->Service<platform::HttpClient>().Get(
      platform::HttpRequest{url, kMaxDocumentBytes, kConnectTimeout, kTotalTimeout},
      [this](const platform::HttpReply& reply) { reply_ = reply; });
  UtilsSdk::Log("URL is: " + url);
  delegate->StartRoutine(WaitForRequest());
}

platform::Routine NetworkHandler::WaitForRequest() {
  co_await platform::WaitUntil([this] { return reply_.has_value(); });
  // Moved into a local, so Deliver's reference does not depend on reply_, which is emptied first.
  const platform::HttpReply reply = std::move(*reply_);
  reply_.reset();
  Deliver(reply);
  networkDelegate = nullptr;
}

void NetworkHandler::Deliver(const platform::HttpReply& reply) {
  // The routine runs on the delegate, so it is there; the check keeps that visible.
  BrevoltNetworkHandlerDelegate* delegate = networkDelegate.Get();
  if (!delegate) return;
  if (!reply.ok()) {
    UtilsSdk::Log("WWW Error: " + reply.error);
    delegate->NetworkCallFailure(reply.error);
    return;
  }
  const std::string text(reply.text());
  // A reply that arrived without error but contains this text is still reported as a failure.
  if (text.find("site-info") != std::string::npos) {
    UtilsSdk::Log("URL is: " + url);
    delegate->NetworkCallFailure("No Ad File Found");
    return;
  }
  UtilsSdk::Log("WWW Ok!: " + text);
  delegate->NetworkCallSuccess(text);
}

}  // namespace promo
