// The small platform services: asset files, installed apps, reachability, app identity.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/LogCapture.h"
#include "platform/device/AppIdentity.h"
#include "platform/device/InstalledApps.h"
#include "platform/device/Reachability.h"
#include "platform/device/StreamingAssets.h"
#include "support/TestEngine.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// Sets or clears an environment variable for one scope and puts the old value back.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    Put(value);
  }
  ~ScopedVariable() { Put(old_); }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

  void Put(const std::optional<std::string>& value) {
    if (value) {
      setenv(name_, value->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

void WriteFile(const fs::path& path, std::size_t size) {
  std::ofstream(path, std::ios::binary) << std::string(size, 'x');
}

class StreamingAssetsTest : public testing::Test {
 protected:
  void TearDown() override { fs::remove_all(folder_); }

  const fs::path folder_ = testing_support::MakeTempFolder();
  ScopedVariable variable_{"SNIPER_STREAMING_ASSETS", std::nullopt};
};

TEST_F(StreamingAssetsTest, ResolvesInOrderOfPrecedence) {
  // An install tree: <root>/bin/sniper with content beside bin, and a flat one with
  // content beside the executable.
  const fs::path installed = folder_ / "install", flat = folder_ / "flat";
  fs::create_directories(installed / "bin");
  fs::create_directories(installed / "content" / "StreamingAssets");
  fs::create_directories(flat / "content" / "StreamingAssets");
  const fs::path relative = fs::path("content") / "StreamingAssets";
  struct Case {
    const char* name;
    std::optional<fs::path> commandLine;
    std::optional<std::string> variable;
    fs::path executable;
    fs::path expected;
  };
  const std::vector<Case> cases = {
      {"command line wins", "/cli", "/env", installed / "bin" / "sniper", "/cli"},
      {"empty command line is ignored", fs::path(), "/env", installed / "bin" / "sniper", "/env"},
      {"variable over the install tree", std::nullopt, "/env", installed / "bin" / "sniper",
       "/env"},
      {"empty variable is ignored", std::nullopt, "", installed / "bin" / "sniper",
       installed / "bin" / ".." / relative},
      {"beside the executable's folder", std::nullopt, std::nullopt, installed / "bin" / "sniper",
       installed / "bin" / ".." / relative},
      {"beside the executable", std::nullopt, std::nullopt, flat / "sniper", flat / relative},
      {"neither exists", std::nullopt, std::nullopt, folder_ / "none" / "sniper", relative},
      {"executable unknown", std::nullopt, std::nullopt, fs::path(), relative},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    variable_.Put(c.variable);
    EXPECT_EQ(fs::weakly_canonical(StreamingAssets::Resolve(c.commandLine, c.executable)),
              fs::weakly_canonical(c.expected));
  }
}

TEST_F(StreamingAssetsTest, RefusesNamesThatLeaveTheFolder) {
  // Every refused name but the last names a file that a plain join would read.
  const fs::path assets = folder_ / "assets";
  fs::create_directories(assets / "sub");
  WriteFile(folder_ / "secret", 4);
  WriteFile(assets / "sub" / "inside.png", 4);
  WriteFile(assets / "inside.png", 4);
  WriteFile(assets / "a\\b", 4);
  WriteFile(assets / "icon..png", 4);
  const std::vector<std::string> refused = {
      "../secret",
      (folder_ / "secret").string(),
      "sub/inside.png",
      "a\\b",
      "icon..png",
      "inside.png\0.txt"s,
      "",
      std::string(256, 'a'),
  };
  for (const std::string& name : refused) {
    SCOPED_TRACE(name);
    std::string error;
    EXPECT_FALSE(StreamingAssets::ReadAssetFile(assets, name, 1024, &error));
    EXPECT_FALSE(error.empty());
  }
  EXPECT_TRUE(StreamingAssets::ReadAssetFile(assets, "inside.png", 1024, nullptr));
}

TEST_F(StreamingAssetsTest, ReadsRegularFilesUpToTheCap) {
  WriteFile(folder_ / "UserSplash.jpg", 100);
  fs::create_directory(folder_ / "folder.png");
  // A FIFO would block a plain open until a writer came: the reader must not hang on it.
  ASSERT_EQ(mkfifo((folder_ / "pipe.png").c_str(), 0600), 0);
  struct Case {
    const char* name;
    std::size_t cap;
    bool read;
  };
  const std::vector<Case> cases = {
      {"UserSplash.jpg", 100, true}, {"UserSplash.jpg", 99, false}, {"missing.jpg", 100, false},
      {"folder.png", 100, false},    {"pipe.png", 100, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " cap " + std::to_string(c.cap));
    std::string error;
    const auto bytes = StreamingAssets::ReadAssetFile(folder_, c.name, c.cap, &error);
    EXPECT_EQ(bytes.has_value(), c.read) << error;
    if (bytes) {
      EXPECT_EQ(bytes->size(), 100u);
    } else {
      EXPECT_FALSE(error.empty());
    }
  }
}

TEST(InstalledAppsTest, ParsesCommaSeparatedIdsAndDropsMalformedOnes) {
  struct Case {
    std::string list;
    std::vector<std::string> ids;
    int dropped;
  };
  const std::vector<Case> cases = {
      {"", {}, 0},
      {"com.a.b", {"com.a.b"}, 0},
      {" com.a.b , org.c_d ", {"com.a.b", "org.c_d"}, 0},
      {",com.a,,com.b,", {"com.a", "com.b"}, 0},
      {"com.a,com/evil,../x,com.b", {"com.a", "com.b"}, 2},
      {"com a,com-b,com;b,\xc3\xa9", {}, 4},
      {std::string(256, 'a') + ",ok", {"ok"}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list);
    LogCapture log;
    EXPECT_EQ(InstalledApps::ParseList(c.list), c.ids);
    EXPECT_EQ(log.Count("InstalledApps: dropped a malformed package id"), c.dropped);
  }
}

TEST(InstalledAppsTest, AnswersFromTheEnvironmentThenFromTheSetting) {
  ScopedVariable variable("SNIPER_INSTALLED_APPS", "com.other.game, bad id");
  InstalledApps apps;
  EXPECT_TRUE(apps.IsInstalled("com.other.game"));
  EXPECT_FALSE(apps.IsInstalled("com.other"));
  EXPECT_FALSE(apps.IsInstalled("COM.OTHER.GAME"));
  EXPECT_FALSE(apps.IsInstalled("bad id"));

  LogCapture log;
  apps.SetInstalled({"com.x", "com/x", ""});
  EXPECT_TRUE(apps.IsInstalled("com.x"));
  EXPECT_FALSE(apps.IsInstalled("com.other.game"));
  EXPECT_FALSE(apps.IsInstalled("com/x"));
  EXPECT_FALSE(apps.IsInstalled(""));
  EXPECT_EQ(log.Count("dropped a malformed package id"), 2);
}

TEST(ReachabilityTest, OfflineVariableAndSettingSwitchIt) {
  struct Case {
    std::optional<std::string> offline;
    bool reachable;
  };
  for (const Case& c :
       std::vector<Case>{{std::nullopt, true}, {"1", false}, {"0", true}, {"", true}}) {
    SCOPED_TRACE(c.offline.value_or("unset"));
    ScopedVariable variable("SNIPER_OFFLINE", c.offline);
    Reachability reachability;
    EXPECT_EQ(reachability.IsReachable(), c.reachable);
    reachability.SetReachable(!c.reachable);
    EXPECT_EQ(reachability.IsReachable(), !c.reachable);
  }
}

TEST(AppIdentityTest, DesktopIdentityWithASettablePackageId) {
  AppIdentity identity;
  EXPECT_EQ(identity.productName(), "Sniper");
  EXPECT_EQ(identity.packageId(), "com.fieldstudio.sniper");
  EXPECT_FALSE(identity.isAndroid());
  EXPECT_EQ(identity.platformName(), "Linux");

  LogCapture log;
  EXPECT_TRUE(identity.SetPackageId("com.fieldstudio.sniper_test"));
  EXPECT_FALSE(identity.SetPackageId("com.evil/../x"));
  EXPECT_EQ(identity.packageId(), "com.fieldstudio.sniper_test");
  EXPECT_TRUE(log.Contains("AppIdentity: ignored a malformed package id"));
}

TEST(ServicesTest, EngineServesUrlsRecordOnlyByDefault) {
  // A test or headless run must never start a browser unless it asks to.
  testing_support::TestEngine test;
  EXPECT_TRUE(test->urlOpener().Open("https://x.example/"));
  EXPECT_EQ(test->urlOpener().opened(), std::vector<std::string>{"https://x.example/"});
}

}  // namespace
}  // namespace platform
