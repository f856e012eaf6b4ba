#pragma once

#include <gtest/gtest.h>
#include <httplib.h>

#include <map>
#include <mutex>
#include <string>

#include "support/LoopbackServer.h"

namespace promo_testing {

/// Icons served from 127.0.0.1: each path has its status and body, and every request is
/// counted per path.
class IconServer {
 public:
  IconServer() {
    loopback_.routes().Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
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
    loopback_.routes().set_keep_alive_max_count(1);
    if (!loopback_.Start()) ADD_FAILURE() << "the icon server did not start";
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
    return loopback_.Url(path);
  }

 private:
  struct Route {
    int status = 200;
    std::string body;
  };

  std::mutex mutex_;
  std::map<std::string, Route> routes_;
  std::map<std::string, int> hits_;
  // Last, so that it stops serving before the routes it reads go.
  testing_support::LoopbackServer loopback_;
};

}  // namespace promo_testing
