#include "platform/device/UrlOpener.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "platform/base/LogCapture.h"
#include "support/TestEngine.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

constexpr const char* kArgvFileVariable = "SNIPER_TEST_ARGV_FILE";

// The argv test starts this test binary itself as the launcher. Started that way, it writes
// the arguments it received (NUL-terminated, as the kernel passed them) to the file named in
// the environment and exits before any test runs. The file appears complete or not at all.
const bool kRecordedArgvAndExited = [] {
  const char* target = std::getenv(kArgvFileVariable);
  if (!target) return false;
  std::ifstream in("/proc/self/cmdline", std::ios::binary);
  const std::string arguments((std::istreambuf_iterator<char>(in)),
                              std::istreambuf_iterator<char>());
  const std::string partial = std::string(target) + ".part";
  std::ofstream(partial, std::ios::binary) << arguments;
  std::rename(partial.c_str(), target);
  std::_Exit(0);
}();

std::vector<std::string> SplitNul(const std::string& bytes) {
  std::vector<std::string> parts;
  for (std::size_t start = 0; start < bytes.size();) {
    const std::size_t end = bytes.find('\0', start);
    parts.push_back(bytes.substr(start, end - start));
    start = end == std::string::npos ? bytes.size() : end + 1;
  }
  return parts;
}

// Bounded waits for the launched child; they end as soon as it has done its part.
template <class Done>
bool WaitFor(Done done) {
  for (int i = 0; i < 1000 && !done(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return done();
}

TEST(UrlOpenerTest, RefusesAnythingButAllowedWebAndStoreAddresses) {
  const std::vector<std::string> refused = {
      "",
      "file:///etc/passwd",
      "javascript:alert(1)",
      "data:text/html,<script>alert(1)</script>",
      "ftp://x.example/file",
      "x.example/page",
      "://x.example",
      "https://",
      "https:x.example",
      "-https://x.example",
      "--help",
      "https://x.example/a b",
      "https://x.example/\n[fake] log line",
      "https://x.example/\x01",
      "https://x.example/\x7f",
      "https://x.example/caf\xc3\xa9",
      "https://x.example/\0hidden"s,
      "https://x.example/" + std::string(UrlOpener::kMaxUrlBytes, 'a'),
  };
  UrlOpener opener;
  LogCapture log;
  for (const std::string& url : refused) {
    SCOPED_TRACE(url);
    log.Clear();
    EXPECT_FALSE(opener.Open(url));
    EXPECT_TRUE(log.Contains("UrlOpener: refused"));
    // The logged copy must not be able to start a line of its own.
    for (const std::string& line : log.Lines()) EXPECT_EQ(line.find('\n'), std::string::npos);
  }
  EXPECT_TRUE(opener.opened().empty());
}

TEST(UrlOpenerTest, RecordOnlyKeepsAllowedAddressesInOrder) {
  const std::string longest = "https://x.example/" + std::string(UrlOpener::kMaxUrlBytes - 18, 'a');
  const std::vector<std::string> allowed = {
      "http://x.example/",
      "HTTPS://x.example/?a=1&b=%20",
      "market://details?id=com.fieldstudio.other",
      "itms-apps://itunes.apple.com/app/id123",
      longest,
  };
  UrlOpener opener;
  ASSERT_TRUE(opener.recordOnly());
  LogCapture log;
  for (const std::string& url : allowed) EXPECT_TRUE(opener.Open(url)) << url;
  EXPECT_EQ(opener.opened(), allowed);
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_EQ(opener.runningLaunchers(), 0u);
}

TEST(UrlOpenerTest, AddressReachesTheLauncherAsOneUnchangedArgument) {
  const fs::path folder = testing_support::MakeTempFolder();
  const fs::path argvFile = folder / "argv";
  const std::string self = fs::read_symlink("/proc/self/exe").string();
  const std::string url = "https://x.example/?a=1;rm -rf ~";
  // Spaces are refused on their own; the shell metacharacters around them must pass intact.
  const std::string sent = "https://x.example/?a=1;rm${IFS}-rf${IFS}~|$(id)`id`&&'\"<>*";
  ASSERT_FALSE(UrlOpener::IsAllowed(url, nullptr));

  UrlOpener opener;
  opener.SetRecordOnly(false);
  opener.SetLauncher(self);
  setenv(kArgvFileVariable, argvFile.c_str(), 1);
  const bool started = opener.Open(sent);
  unsetenv(kArgvFileVariable);
  ASSERT_TRUE(started);
  EXPECT_TRUE(opener.opened().empty());

  ASSERT_TRUE(WaitFor([&] { return fs::exists(argvFile); }));
  std::ifstream in(argvFile, std::ios::binary);
  const std::string recorded((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
  EXPECT_EQ(SplitNul(recorded), (std::vector<std::string>{self, sent}));

  // The finished launcher is collected without anyone blocking on it.
  EXPECT_TRUE(WaitFor([&] {
    opener.ReapFinished();
    return opener.runningLaunchers() == 0;
  }));
  fs::remove_all(folder);
}

TEST(UrlOpenerTest, MissingLauncherIsReportedNotFatal) {
  UrlOpener opener;
  opener.SetRecordOnly(false);
  opener.SetLauncher("/nonexistent/sniper-launcher");
  LogCapture log;
  EXPECT_FALSE(opener.Open("https://x.example/"));
  EXPECT_TRUE(log.Contains("UrlOpener: could not start /nonexistent/sniper-launcher"));
  EXPECT_EQ(opener.runningLaunchers(), 0u);
}

}  // namespace
}  // namespace platform
