#pragma once

#include <httplib.h>

#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace promo_testing {

/// Icons served from 127.0.0.1: each path has its status and body, and every request is
/// counted per path.
class IconServer {
 public:
  IconServer() {
    server_.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
      std::lock_guard lock(mutex_);
      ++hits_[request.path];
      const auto route = routes_.find(request.path);
      if (route == routes_.end()) {
        response.status = 404;
        return;
      }
      response.status = route->second.status;
      response.set_content(route->second.body, "image/png");
    });
    // One request a connection: a kept-alive client connection would hold up stop().
    server_.set_keep_alive_max_count(1);
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~IconServer() {
    server_.stop();
    thread_.join();
  }
  IconServer(const IconServer&) = delete;
  IconServer& operator=(const IconServer&) = delete;

  void Serve(const std::string& path, std::string body, int status = 200) {
    std::lock_guard lock(mutex_);
    routes_[path] = {status, std::move(body)};
  }
  int Hits(const std::string& path) {
    std::lock_guard lock(mutex_);
    return hits_[path];
  }
  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

 private:
  struct Route {
    int status = 200;
    std::string body;
  };

  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  std::mutex mutex_;
  std::map<std::string, Route> routes_;
  std::map<std::string, int> hits_;
};

}  // namespace promo_testing
