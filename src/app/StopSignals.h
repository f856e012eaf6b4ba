#pragma once

#include <signal.h>

namespace app {

/// While it lives, SIGINT and SIGTERM only note that the run should end, so a
/// headless game stops at the next frame as if it had quit. The window needs
/// none of this: SDL turns both into its quit event.
class StopSignals {
 public:
  StopSignals();
  ~StopSignals();
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

  /// The last stop signal received since construction, or 0.
  int received() const;

 private:
  struct sigaction previousInterrupt_ {};
  struct sigaction previousTerminate_ {};
};

}  // namespace app
