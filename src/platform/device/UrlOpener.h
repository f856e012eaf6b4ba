#pragma once

#include <sys/types.h>

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

/// Opens web and store addresses in the system's handler. Only addresses of the allowed
/// schemes get through, and they reach the launcher as one argument, never a shell.
/// Starts in record-only mode: a run that should really open addresses turns it off.
class UrlOpener {
 public:
  static constexpr std::size_t kMaxUrlBytes = 2048;

  UrlOpener() = default;
  ~UrlOpener();
  UrlOpener(const UrlOpener&) = delete;
  UrlOpener& operator=(const UrlOpener&) = delete;

  // Opening
  /// Opens the address, or refuses it with a log line and returns false.
  bool Open(std::string_view url);
  /// Whether Open would take the address; the reason goes to *reason (when not null).
  static bool IsAllowed(std::string_view url, std::string* reason);
  /// The schemes Open takes, lower case: web pages and the app stores' links.
  static std::span<const std::string_view> AllowedSchemes();

  // Mode
  /// Record-only keeps the addresses in opened() instead of starting the launcher.
  void SetRecordOnly(bool recordOnly) { recordOnly_ = recordOnly; }
  bool recordOnly() const { return recordOnly_; }
  /// Every address taken while in record-only mode, oldest first.
  const std::vector<std::string>& opened() const { return opened_; }
  /// The program started with the address as its only argument; "xdg-open" by default.
  void SetLauncher(std::string program) { launcher_ = std::move(program); }

  // Launcher processes
  /// Collects launchers that have finished, without waiting; Open does this too.
  void ReapFinished();
  /// Launchers started and not yet collected.
  std::size_t runningLaunchers() const { return running_.size(); }

 private:
  bool Launch(const std::string& url);

  bool recordOnly_ = true;
  std::vector<std::string> opened_;
  std::string launcher_ = "xdg-open";
  std::vector<pid_t> running_;
};

}  // namespace platform
