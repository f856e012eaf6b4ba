#include "platform/net/HttpTransfer.h"

#include <utility>

#include "platform/net/HttpClient.h"

namespace platform {

HttpTransfer::HttpTransfer(HttpClient& client, std::weak_ptr<const bool> clientAlive,
                           std::uint64_t id)
    : client_(&client), clientAlive_(std::move(clientAlive)), id_(id) {
}

HttpTransfer::~HttpTransfer() {
  Cancel();
}

HttpTransfer::HttpTransfer(HttpTransfer&& other) noexcept
    : client_(std::exchange(other.client_, nullptr)),
      clientAlive_(std::move(other.clientAlive_)),
      id_(std::exchange(other.id_, 0)) {
}

HttpTransfer& HttpTransfer::operator=(HttpTransfer&& other) noexcept {
  if (this != &other) {
    Cancel();
    client_ = std::exchange(other.client_, nullptr);
    clientAlive_ = std::move(other.clientAlive_);
    id_ = std::exchange(other.id_, 0);
  }
  return *this;
}

void HttpTransfer::Cancel() {
  if (client_ && !clientAlive_.expired()) client_->Cancel(id_);
  client_ = nullptr;
}

bool HttpTransfer::pending() const {
  return client_ && !clientAlive_.expired() && client_->IsPending(id_);
}

}  // namespace platform
