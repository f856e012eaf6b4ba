#pragma once

#include <string>
#include <thread>

namespace testing_support {

/// A loopback port that takes each connection, reads the request and answers with a
/// reset: the network failing under a transfer.
class ResettingListener {
 public:
  ResettingListener();
  ~ResettingListener();
  ResettingListener(const ResettingListener&) = delete;
  ResettingListener& operator=(const ResettingListener&) = delete;

  /// False when the port could not be opened.
  bool ok() const { return port_ != 0; }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

 private:
  int socket_ = -1;
  int port_ = 0;
  std::thread thread_;
};

}  // namespace testing_support
