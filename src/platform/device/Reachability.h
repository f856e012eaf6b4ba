#pragma once

namespace platform {

/// Whether the internet can be reached. On the desktop it is a setting: reachable
/// unless SNIPER_OFFLINE=1 was in the environment when the engine started.
class Reachability {
 public:
  Reachability();

  /// True when a request to the internet may succeed.
  bool IsReachable() const { return reachable_; }
  /// Overrides the answer (tests, an offline switch).
  void SetReachable(bool reachable) { reachable_ = reachable; }

 private:
  bool reachable_;
};

}  // namespace platform
