#pragma once

#include <cstdint>
#include <memory>

namespace platform {

class HttpClient;

/// A requester's hold on one GET. Destroying or cancelling it stops the transfer,
/// and its completion is then never called, so no callback reaches an owner that is
/// gone. A hold outliving its client is harmless.
class HttpTransfer {
 public:
  HttpTransfer() = default;
  ~HttpTransfer();
  HttpTransfer(HttpTransfer&& other) noexcept;
  HttpTransfer& operator=(HttpTransfer&& other) noexcept;
  HttpTransfer(const HttpTransfer&) = delete;
  HttpTransfer& operator=(const HttpTransfer&) = delete;

  /// Stops the transfer without calling its completion; nothing when it is over.
  void Cancel();
  /// True until the completion has been called or the transfer was cancelled.
  bool pending() const;

 private:
  friend class HttpClient;
  HttpTransfer(HttpClient& client, std::weak_ptr<const bool> clientAlive, std::uint64_t id);

  HttpClient* client_ = nullptr;
  std::weak_ptr<const bool> clientAlive_;
  std::uint64_t id_ = 0;
};

}  // namespace platform
