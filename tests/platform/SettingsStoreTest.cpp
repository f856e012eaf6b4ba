#include "platform/device/SettingsStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/base/LogCapture.h"
#include "platform/device/DataFolder.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void WriteBytes(const fs::path& file, std::string_view bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.data(), bytes.size());
}

class SettingsStoreTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = testing::TempDir() + "settings-XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
  }

  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }

  fs::path Primary() const { return folder_ / "settings.dat"; }
  fs::path Backup() const { return folder_ / "settings.bak"; }
  fs::path Temporary() const {
    return folder_ / ("settings.dat." + std::to_string(getpid()) + ".tmp");
  }

  fs::path folder_;
};

TEST_F(SettingsStoreTest, RestartReadsTheLastValuesWritten) {
  const std::string oddKey = "odd\n\0key \xc3\xa9"s;
  const std::string oddText = "nul\0newline\n\r\xff utf8 \xf0\x9f\x8e\xaf"s;
  const std::string longText(64 * 1024, '\0');
  {
    SettingsStore store(folder_);
    EXPECT_TRUE(store.SetInt("cash", 10));
    EXPECT_TRUE(store.SetInt("cash", 2500));  // overwritten
    EXPECT_TRUE(store.SetInt("min", INT_MIN));
    EXPECT_TRUE(store.SetInt("max", INT_MAX));
    EXPECT_TRUE(store.SetString(oddKey, oddText));
    EXPECT_TRUE(store.SetString("long", longText));
    EXPECT_TRUE(store.SetString("empty", ""));
    EXPECT_TRUE(store.SetString("level", "docks"));
    EXPECT_TRUE(store.SetInt("level", 3));  // a key changes type
  }
  LogCapture log;
  SettingsStore store(folder_);
  EXPECT_EQ(store.GetInt("cash"), 2500);
  EXPECT_EQ(store.GetInt("min"), INT_MIN);
  EXPECT_EQ(store.GetInt("max"), INT_MAX);
  EXPECT_EQ(store.GetString(oddKey), oddText);
  EXPECT_EQ(store.GetString("long"), longText);
  EXPECT_TRUE(store.HasKey("empty"));
  EXPECT_EQ(store.GetString("empty", "default"), "");
  EXPECT_EQ(store.GetInt("level"), 3);
  EXPECT_EQ(store.GetString("level", "none"), "none");
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SettingsStoreTest, ReadsGiveTheDefaultForAbsentKeysAndOtherTypes) {
  SettingsStore store(folder_);
  ASSERT_TRUE(store.SetInt("cash", 7));
  ASSERT_TRUE(store.SetString("gun", "m24"));

  EXPECT_EQ(store.GetInt("missing", -5), -5);
  EXPECT_EQ(store.GetString("missing", "x"), "x");
  EXPECT_FALSE(store.HasKey("missing"));
  EXPECT_EQ(store.GetInt("Cash", -1), -1);  // keys are case-sensitive
  EXPECT_EQ(store.GetString("cash", "text"), "text");
  EXPECT_EQ(store.GetInt("gun", 42), 42);
  EXPECT_TRUE(store.HasKey("gun"));
}

TEST_F(SettingsStoreTest, FreshInstallCreatesTheFolderQuietly) {
  const fs::path nested = folder_ / "a" / "b";
  LogCapture log;
  SettingsStore store(nested);
  EXPECT_FALSE(store.HasKey("cash"));
  EXPECT_TRUE(store.SetInt("cash", 1));
  EXPECT_TRUE(fs::is_regular_file(nested / "settings.dat"));
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SettingsStoreTest, RefusesValuesBeyondTheLimitsAndChangesNothing) {
  struct Case {
    const char* name;
    std::function<bool(SettingsStore&)> write;
    const char* logged;
  };
  const std::vector<Case> cases = {
      {"empty key", [](SettingsStore& s) { return s.SetInt("", 1); }, "empty key"},
      {"key too long", [](SettingsStore& s) { return s.SetInt(std::string(257, 'k'), 1); },
       "key of 257 bytes"},
      {"string too long",
       [](SettingsStore& s) { return s.SetString("note", std::string(64 * 1024 + 1, 'x')); },
       "string of 65537 bytes"},
      {"string too long replacing a value",
       [](SettingsStore& s) { return s.SetString("keep", std::string(64 * 1024 + 1, 'x')); },
       "string of 65537 bytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SettingsStore store(folder_);
    ASSERT_TRUE(store.SetInt("keep", 1));
    const std::string before = ReadBytes(Primary());
    LogCapture log;
    EXPECT_FALSE(c.write(store));
    EXPECT_EQ(log.Count(c.logged), 1);
    EXPECT_EQ(store.GetInt("keep"), 1);
    EXPECT_FALSE(store.HasKey("note"));
    EXPECT_EQ(ReadBytes(Primary()), before);
  }
  SettingsStore store(folder_);
  EXPECT_TRUE(store.SetInt(std::string(256, 'k'), 1));
  EXPECT_TRUE(store.SetString("note", std::string(64 * 1024, 'x')));
}

TEST_F(SettingsStoreTest, RefusesAKeyBeyondTenThousand) {
  SettingsFile::Values values;
  for (int i = 0; i < 10'000; ++i) values.emplace("k" + std::to_string(i), int32_t{i});
  WriteBytes(Primary(), SettingsFile::Serialize(values));

  SettingsStore store(folder_);
  LogCapture log;
  EXPECT_FALSE(store.SetInt("one-more", 1));
  EXPECT_FALSE(store.HasKey("one-more"));
  EXPECT_TRUE(log.Contains("10000 keys"));
  EXPECT_TRUE(store.SetInt("k5", -5));  // replacing a key is still fine
}

TEST_F(SettingsStoreTest, RefusesAWriteThatWouldOverflowTheFile) {
  // 63 full strings leave less than one more string's worth of room.
  SettingsFile::Values values;
  for (int i = 0; i < 63; ++i) values.emplace("s" + std::to_string(i), std::string(65536, 'x'));
  WriteBytes(Primary(), SettingsFile::Serialize(values));

  SettingsStore store(folder_);
  EXPECT_TRUE(store.SetString("s62", std::string(65536, 'y')));
  LogCapture log;
  EXPECT_FALSE(store.SetString("big", std::string(65536, 'z')));
  EXPECT_TRUE(log.Contains("over the limit of 4194304"));
  EXPECT_FALSE(store.HasKey("big"));
  SettingsStore reopened(folder_);
  EXPECT_FALSE(reopened.HasKey("big"));
  EXPECT_EQ(reopened.GetString("s62"), std::string(65536, 'y'));
}

TEST_F(SettingsStoreTest, FailedWriteKeepsTheValueInMemoryAndTheNextWriteSavesIt) {
  SettingsStore store(folder_);
  ASSERT_TRUE(store.SetInt("cash", 1));
  // A directory where the temporary file goes makes every write fail, even for root.
  fs::create_directories(Temporary() / "blocker");
  {
    LogCapture log;
    EXPECT_FALSE(store.SetInt("cash", 2));
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("could not save"));
    EXPECT_TRUE(log.Contains(Primary().string()));
  }
  EXPECT_EQ(store.GetInt("cash"), 2);
  EXPECT_EQ(SettingsStore(folder_).GetInt("cash"), 1);

  fs::remove_all(Temporary());
  EXPECT_TRUE(store.SetInt("level", 4));
  SettingsStore reopened(folder_);
  EXPECT_EQ(reopened.GetInt("cash"), 2);
  EXPECT_EQ(reopened.GetInt("level"), 4);
}

TEST_F(SettingsStoreTest, UnusableFolderIsLoggedAndWritesReportFailure) {
  WriteBytes(folder_ / "file", "not a folder");
  LogCapture log;
  SettingsStore store(folder_ / "file");
  EXPECT_TRUE(log.Contains("cannot create"));
  EXPECT_FALSE(store.SetInt("cash", 3));
  EXPECT_EQ(store.GetInt("cash"), 3);
  EXPECT_TRUE(log.Contains("could not save"));
}

void FlipMiddleByte(const fs::path& file) {
  std::string bytes = ReadBytes(file);
  bytes[bytes.size() / 2] ^= 1;
  WriteBytes(file, bytes);
}

void DropLastBytes(const fs::path& file) {
  std::string bytes = ReadBytes(file);
  WriteBytes(file, std::string_view(bytes).substr(0, bytes.size() - 3));
}

void FillWithGarbage(const fs::path& file) {
  std::mt19937 random(7);
  std::string bytes(1000, '\0');
  for (char& c : bytes) c = static_cast<char>(random());
  WriteBytes(file, bytes);
}

void ReplaceWithFolder(const fs::path& file) {
  fs::remove(file);
  fs::create_directory(file);
}

struct Damage {
  const char* name;
  std::function<void(const fs::path&)> apply;
  const char* reason;
};

const Damage kDamageKinds[] = {
    {"garbage", FillWithGarbage, "bad magic"},
    {"truncated", DropLastBytes, "checksum"},
    {"one flipped byte", FlipMiddleByte, "checksum"},
    {"empty", [](const fs::path& file) { WriteBytes(file, ""); }, "too short"},
    {"deleted", [](const fs::path& file) { fs::remove(file); }, "missing"},
    {"a folder in its place", ReplaceWithFolder, "not a regular file"},
};

TEST_F(SettingsStoreTest, DamagedFileFallsBackToTheLastGoodCopyThenToEmpty) {
  for (const Damage& damage : kDamageKinds) {
    SCOPED_TRACE(damage.name);
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
    {
      SettingsStore store(folder_);
      ASSERT_TRUE(store.SetInt("cash", 100));
      ASSERT_TRUE(store.SetInt("cash", 200));
    }
    damage.apply(Primary());
    {
      LogCapture log;
      SettingsStore store(folder_);
      EXPECT_EQ(store.GetInt("cash"), 100);
      ASSERT_EQ(log.Lines().size(), 1u);
      EXPECT_TRUE(log.Contains(Primary().string()));
      EXPECT_TRUE(log.Contains(damage.reason)) << log.Lines()[0];
    }
    FlipMiddleByte(Backup());
    LogCapture log;
    SettingsStore store(folder_);
    EXPECT_FALSE(store.HasKey("cash"));
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_NE(log.Lines()[1].find(Backup().string()), std::string::npos);
    EXPECT_NE(log.Lines()[1].find("checksum"), std::string::npos) << log.Lines()[1];
  }
}

TEST_F(SettingsStoreTest, DamagedFileNeverReplacesTheLastGoodCopy) {
  LogCapture quiet;
  {
    SettingsStore store(folder_);
    ASSERT_TRUE(store.SetInt("cash", 100));
    ASSERT_TRUE(store.SetInt("cash", 200));
  }
  FlipMiddleByte(Primary());
  {
    SettingsStore store(folder_);
    ASSERT_EQ(store.GetInt("cash"), 100);
    ASSERT_TRUE(store.SetInt("cash", 300));
  }
  FlipMiddleByte(Primary());
  {
    SettingsStore store(folder_);
    EXPECT_EQ(store.GetInt("cash"), 100);
    ASSERT_TRUE(store.SetInt("cash", 400));
    ASSERT_TRUE(store.SetInt("cash", 500));
  }
  FlipMiddleByte(Primary());
  EXPECT_EQ(SettingsStore(folder_).GetInt("cash"), 400);
}

TEST_F(SettingsStoreTest, LeftoverTemporaryFilesAreIgnoredAndRemoved) {
  ASSERT_TRUE(SettingsStore(folder_).SetInt("cash", 5));
  // Complete and valid, but never acknowledged: they must not win. One is ours, one
  // a crashed process's, one an older build's.
  const fs::path leftovers[] = {Temporary(), folder_ / "settings.dat.999999.tmp",
                                folder_ / "settings.dat.tmp"};
  for (const fs::path& file : leftovers) {
    WriteBytes(file, SettingsFile::Serialize({{"cash", int32_t{999}}}));
  }
  LogCapture log;
  SettingsStore store(folder_);
  EXPECT_EQ(store.GetInt("cash"), 5);
  for (const fs::path& file : leftovers) EXPECT_FALSE(fs::exists(file)) << file;
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SettingsStoreTest, ASecondStoreOnTheFolderReadsButNeverWritesNorCleansUp) {
  SettingsStore holder(folder_);
  EXPECT_FALSE(holder.heldElsewhere());
  ASSERT_TRUE(holder.SetInt("cash", 1));
  // What another writer may be filling at this moment.
  const fs::path inFlight = folder_ / "settings.dat.999999.tmp";
  WriteBytes(inFlight, "half");
  {
    LogCapture log;
    SettingsStore second(folder_);
    EXPECT_TRUE(second.heldElsewhere());
    EXPECT_TRUE(log.Lines().empty()) << "the game says it, not the store";
    EXPECT_EQ(second.GetInt("cash"), 1);
    EXPECT_FALSE(second.SetInt("cash", 50));
    EXPECT_TRUE(log.Contains("another store holds " + folder_.string()));
    EXPECT_TRUE(fs::exists(inFlight));
    ASSERT_TRUE(holder.SetInt("cash", 2));
  }
  EXPECT_EQ(SettingsStore(folder_).GetInt("cash"), 2);
  fs::remove(inFlight);
}

TEST_F(SettingsStoreTest, TheFolderIsFreeOnceItsHolderCloses) {
  { SettingsStore holder(folder_); }
  SettingsStore next(folder_);
  EXPECT_FALSE(next.heldElsewhere());
  EXPECT_TRUE(next.SetInt("cash", 3));
}

// Runs in a forked child: starts store after store on the folder, each trying to write.
[[noreturn]] void StartAgainAndAgain(const fs::path& folder) {
  LogCapture quiet;
  for (int i = 0; i < 1'000'000; ++i) {
    SettingsStore store(folder);
    if (!store.heldElsewhere() || store.SetInt("counter", -1)) _exit(1);
  }
  _exit(0);
}

TEST_F(SettingsStoreTest, AnotherProcessStartingOnTheFolderLosesNoAcknowledgedSave) {
  SettingsStore holder(folder_);
  ASSERT_TRUE(holder.SetInt("counter", 0));
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) StartAgainAndAgain(folder_);
  int acknowledged = 0;
  for (int i = 1; i <= 300; ++i) {
    if (holder.SetInt("counter", i)) acknowledged = i;
  }
  kill(child, SIGKILL);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFSIGNALED(status)) << "the other process wrote, or its store was not shut out";
  EXPECT_EQ(acknowledged, 300);
  EXPECT_EQ(SettingsStore(folder_).GetInt("counter"), 300);
}

// Runs in a forked child: counts up durably and reports each acknowledged value.
[[noreturn]] void CountUntilKilled(const fs::path& folder, int reportFd) {
  SettingsStore store(folder);
  int counter = store.GetInt("counter");
  for (int i = 0; i < 1'000'000; ++i) {
    ++counter;
    if (!store.SetInt("counter", counter)) _exit(1);
    if (write(reportFd, &counter, sizeof counter) != sizeof counter) _exit(1);
  }
  _exit(0);
}

std::optional<int> LastReported(int readFd) {
  std::optional<int> last;
  int value = 0;
  while (read(readFd, &value, sizeof value) == sizeof value) last = value;
  return last;
}

TEST_F(SettingsStoreTest, SurvivesBeingKilledAtRandomMoments) {
  const std::string loadout = "m24;barrett;suppressor\n";
  const auto seedStart = std::chrono::steady_clock::now();
  {
    SettingsStore store(folder_);
    for (int i = 0; i < 20; ++i) ASSERT_TRUE(store.SetInt("level." + std::to_string(i), i));
    ASSERT_TRUE(store.SetString("loadout", loadout));
  }
  // Kill within about six writes' time, so the kills land on every step of a write
  // however fast this disk syncs.
  const auto writeTime = (std::chrono::steady_clock::now() - seedStart) / 21;
  const auto window = std::clamp<std::chrono::microseconds>(
      std::chrono::duration_cast<std::chrono::microseconds>(6 * writeTime),
      std::chrono::milliseconds(2), std::chrono::milliseconds(40));
  std::mt19937 random(1234);
  std::uniform_int_distribution<int64_t> pauseMicros(0, window.count());
  int onDisk = 0;
  for (int round = 0; round < 200; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int report[2];
    ASSERT_EQ(pipe(report), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(report[0]);
      CountUntilKilled(folder_, report[1]);
    }
    close(report[1]);
    std::this_thread::sleep_for(std::chrono::microseconds(pauseMicros(random)));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself";
    const int acknowledged = LastReported(report[0]).value_or(onDisk);
    close(report[0]);

    LogCapture log;
    SettingsStore store(folder_);
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
    const int counter = store.GetInt("counter");
    // At most one write can be durable without its report having been sent.
    ASSERT_GE(counter, acknowledged);
    ASSERT_LE(counter, acknowledged + 1);
    ASSERT_EQ(store.GetString("loadout"), loadout);
    ASSERT_EQ(store.GetInt("level.19"), 19);
    onDisk = counter;
  }
  EXPECT_GT(onDisk, 100) << "too few writes completed to exercise the kill points";
}

class DataFolderTest : public testing::Test {
 protected:
  static constexpr const char* kVariables[] = {"SNIPER_DATA_DIR", "XDG_DATA_HOME", "HOME"};

  void SetUp() override {
    for (const char* name : kVariables) {
      const char* value = std::getenv(name);
      saved_.push_back(value ? std::optional<std::string>(value) : std::nullopt);
    }
  }

  void TearDown() override {
    for (size_t i = 0; i < saved_.size(); ++i) Put(kVariables[i], saved_[i]);
  }

  static void Put(const char* name, const std::optional<std::string>& value) {
    if (value) {
      setenv(name, value->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }

  std::vector<std::optional<std::string>> saved_;
};

TEST_F(DataFolderTest, ResolvesInOrderOfPrecedence) {
  using Env = std::optional<std::string>;
  struct Case {
    const char* name;
    std::optional<fs::path> commandLine;
    Env sniper, xdg, home;
    fs::path expected;
  };
  const std::vector<Case> cases = {
      {"command line wins", "/cli", "/env", "/xdg", "/home/u", "/cli"},
      {"empty command line is ignored", fs::path(), "/env", "/xdg", "/home/u", "/env"},
      {"variable over XDG", std::nullopt, "/env", "/xdg", "/home/u", "/env"},
      {"empty variable is ignored", std::nullopt, "", "/xdg", "/home/u", "/xdg/sniper"},
      {"relative XDG is ignored",
       std::nullopt,
       {},
       "rel/xdg",
       "/home/u",
       "/home/u/.local/share/sniper"},
      {"home", std::nullopt, {}, {}, "/home/u", "/home/u/.local/share/sniper"},
      {"nothing set", std::nullopt, {}, {}, {}, "sniper-data"},
      {"empty home", std::nullopt, {}, "", "", "sniper-data"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Put("SNIPER_DATA_DIR", c.sniper);
    Put("XDG_DATA_HOME", c.xdg);
    Put("HOME", c.home);
    EXPECT_EQ(DataFolder::Resolve(c.commandLine), c.expected);
  }
}

}  // namespace
}  // namespace platform
