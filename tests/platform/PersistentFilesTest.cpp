#include "platform/device/PersistentFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/TestEngine.h"

namespace platform {
namespace {

std::vector<std::uint8_t> Bytes(std::string_view text) {
  return {text.begin(), text.end()};
}

TEST(PersistentFilesTest, WritesReadsAndRemovesInTheFolderOrOneSubfolder) {
  const auto folder = testing_support::MakeTempFolder();
  PersistentFiles files(folder);
  std::string error;
  ASSERT_TRUE(files.Replace("", "icon.png", Bytes("first"), &error)) << error;
  ASSERT_TRUE(files.Replace("com.game", "UserDetails.xml", Bytes("second"), &error)) << error;
  ASSERT_TRUE(files.Replace("", "icon.png", Bytes("third"), &error)) << error;

  EXPECT_EQ(files.Read("", "icon.png", 100, &error), Bytes("third"));
  EXPECT_EQ(files.Read("com.game", "UserDetails.xml", 100, &error), Bytes("second"));
  EXPECT_TRUE(files.Exists("com.game", "UserDetails.xml"));
  // Only the files themselves are left: no temporary beside them.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder / "com.game"),
                          std::filesystem::directory_iterator()),
            1);

  EXPECT_TRUE(files.Remove("", "icon.png", &error)) << error;
  EXPECT_FALSE(files.Exists("", "icon.png"));
  EXPECT_TRUE(files.Remove("", "icon.png", &error)) << "a file already gone is no failure";
}

TEST(PersistentFilesTest, RefusesNamesThatLeaveTheFolder) {
  const auto folder = testing_support::MakeTempFolder();
  PersistentFiles files(folder / "data");
  std::ofstream(folder / "outside.txt") << "secret";
  struct Case {
    std::string_view subfolder, name;
  } cases[] = {{"", "../outside.txt"}, {"..", "outside.txt"}, {"a/b", "x"}, {"", ""},
               {"", "a/b"},            {"x", ".."}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.subfolder) + " | " + std::string(c.name));
    std::string error;
    EXPECT_FALSE(files.Read(c.subfolder, c.name, 100, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(files.Replace(c.subfolder, c.name, Bytes("x"), &error));
    EXPECT_FALSE(files.Exists(c.subfolder, c.name));
  }
  EXPECT_FALSE(std::filesystem::exists(folder / "x"));
}

TEST(PersistentFilesTest, TheEngineOffersItsDataFolder) {
  testing_support::TestEngine test;
  EXPECT_EQ(test->services().Get<PersistentFiles>().folder(), test.dataFolder());
}

}  // namespace
}  // namespace platform
