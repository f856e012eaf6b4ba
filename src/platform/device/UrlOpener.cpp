#include "platform/device/UrlOpener.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

#include "platform/base/Log.h"

extern char** environ;

namespace platform {

namespace {

constexpr std::array<std::string_view, 4> kAllowedSchemes = {"http", "https", "market",
                                                             "itms-apps"};
constexpr std::size_t kLoggedUrlBytes = 160;

char Lower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SchemeAllowed(std::string_view scheme) {
  return std::any_of(kAllowedSchemes.begin(), kAllowedSchemes.end(), [&](std::string_view known) {
    return known.size() == scheme.size() &&
           std::equal(known.begin(), known.end(), scheme.begin(),
                      [](char a, char b) { return a == Lower(b); });
  });
}

// Addresses are ASCII with anything else percent-encoded; a space, a control character or
// a raw high byte means a malformed or smuggled address.
bool PlainAscii(std::string_view url) {
  return std::all_of(url.begin(), url.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte > 0x20 && byte < 0x7f;
  });
}

// Hostile text must not be able to forge log lines.
std::string Printable(std::string_view url) {
  std::string out;
  for (char c : url.substr(0, kLoggedUrlBytes)) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7f) {
      out.push_back(c);
    } else {
      out += fmt::format("\\x{:02x}", byte);
    }
  }
  if (url.size() > kLoggedUrlBytes) out += "...";
  return out;
}

// Why the address is refused, or null when it may be opened.
const char* Refusal(std::string_view url) {
  if (url.empty()) return "empty address";
  if (url.size() > UrlOpener::kMaxUrlBytes) return "address is too long";
  // A launcher would read a leading '-' as one of its options.
  if (url.front() == '-') return "address starts with '-'";
  if (!PlainAscii(url)) return "address holds a space, a control character or a non-ASCII byte";
  const auto separator = url.find("://");
  if (separator == std::string_view::npos || separator == 0) return "address has no scheme";
  if (!SchemeAllowed(url.substr(0, separator))) return "scheme is not allowed";
  if (separator + 3 == url.size()) return "address has nothing after the scheme";
  return nullptr;
}

}  // namespace

UrlOpener::~UrlOpener() {
  ReapFinished();
}

std::span<const std::string_view> UrlOpener::AllowedSchemes() {
  return kAllowedSchemes;
}

bool UrlOpener::IsAllowed(std::string_view url, std::string* reason) {
  const char* refusal = Refusal(url);
  if (refusal && reason) *reason = refusal;
  return !refusal;
}

bool UrlOpener::Open(std::string_view url) {
  ReapFinished();
  std::string reason;
  if (!IsAllowed(url, &reason)) {
    Log::Write(fmt::format("UrlOpener: refused ({}): {}", reason, Printable(url)));
    return false;
  }
  if (recordOnly_) {
    opened_.emplace_back(url);
    return true;
  }
  return Launch(std::string(url));
}

// posix_spawnp with an argument vector: the address is one argv entry that no shell parses.
bool UrlOpener::Launch(const std::string& url) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  // The launcher starts with default signal handling, whatever the game has blocked or ignored.
  sigset_t signals;
  sigemptyset(&signals);
  posix_spawnattr_setsigmask(&attributes, &signals);
  sigaddset(&signals, SIGPIPE);
  posix_spawnattr_setsigdefault(&attributes, &signals);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

  std::string program = launcher_;
  std::string argument = url;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t child = 0;
  const int result = posix_spawnp(&child, program.c_str(), &actions, &attributes, argv, environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  if (result != 0) {
    Log::Write(fmt::format("UrlOpener: could not start {}: {}", Printable(launcher_),
                           std::strerror(result)));
    return false;
  }
  running_.push_back(child);
  return true;
}

void UrlOpener::ReapFinished() {
  std::erase_if(running_, [](pid_t child) {
    int status = 0;
    pid_t result;
    do {
      result = waitpid(child, &status, WNOHANG);
    } while (result < 0 && errno == EINTR);
    // ECHILD: someone else collected it (or SIGCHLD is ignored); either way it is gone.
    return result != 0;
  });
}

}  // namespace platform
