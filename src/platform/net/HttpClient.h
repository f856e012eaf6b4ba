#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/net/HttpReply.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/HttpTransfer.h"

namespace platform {

struct EngineSide;

/// GETs over http and https, run by the frame instead of threads: each frame's
/// poll moves every transfer on without waiting and calls the completions of those
/// that finished. Completions are only ever called from that poll, never from Get.
/// TLS peers are verified, redirects are few and stay on http(s), and a reply
/// outside 2xx is an error.
class HttpClient {
 public:
  using Completion = std::function<void(const HttpReply& reply)>;
  static constexpr long kMaxRedirects = 3;

  HttpClient();
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  /// Starts a GET; `done` is called from a later poll unless the returned hold is
  /// dropped first. An address that is not http(s), or a request without a size cap
  /// or time-outs, starts nothing and fails on the next poll.
  [[nodiscard]] HttpTransfer Get(const HttpRequest& request, Completion done);

  /// The frame's poll: never waits on the network.
  void Update(const EngineSide&);
  /// Drops every transfer without calling completions (engine shutdown).
  void CancelAll(const EngineSide&);

  /// Transfers whose completion is still to come.
  std::size_t pendingTransfers() const;

 private:
  friend class HttpTransfer;
  struct State;

  void Cancel(std::uint64_t id);
  bool IsPending(std::uint64_t id) const;
  void Deliver(std::uint64_t id);

  std::unique_ptr<State> state_;
  std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);
};

}  // namespace platform
