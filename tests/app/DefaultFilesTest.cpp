/*
 * Checks how default files are seeded into a data folder, using real files in a temporary folder.
 * Each test lays out its files with Write, calls Seed, then judges the returned count and what
 * Read finds on disk.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "app/DefaultFiles.h"
#include "platform/device/PersistentFiles.h"
#include "support/TestEngine.h"

namespace {

namespace fs = std::filesystem;

void Write(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class DefaultFilesTest : public testing::Test {
 protected:
  ~DefaultFilesTest() override { fs::remove_all(root_); }

  // The order matters: members are initialised from top to bottom, and the later ones are built
  // from root_.
  fs::path root_ = testing_support::MakeTempFolder();
  fs::path defaults_ = root_ / "Defaults";
  fs::path data_ = root_ / "data";
  platform::PersistentFiles files_{data_};
};

TEST_F(DefaultFilesTest, CopiesWhatIsAbsentAndNeverReplacesAFileThere) {
  Write(defaults_ / "com.test.game" / "UserDetails.xml", "default document");
  Write(defaults_ / "com.test.game" / "UserContent.txt", "default privacy");
  Write(defaults_ / "com.test.game" / "nested" / "ignored.txt", "not a plain file of the folder");
  Write(data_ / "com.test.game" / "UserDetails.xml", "the publisher's newer document");

  // Of the three defaults just UserContent.txt counts: UserDetails.xml is already there and
  // ignored.txt lies in a subfolder.
  EXPECT_EQ(app::DefaultFiles::Seed(files_, defaults_, "com.test.game"), 1);
  EXPECT_EQ(Read(data_ / "com.test.game" / "UserContent.txt"), "default privacy");
  EXPECT_EQ(Read(data_ / "com.test.game" / "UserDetails.xml"), "the publisher's newer document");
  EXPECT_FALSE(fs::exists(data_ / "com.test.game" / "nested"));
  EXPECT_EQ(app::DefaultFiles::Seed(files_, defaults_, "com.test.game"), 0) << "once is enough";
}

TEST_F(DefaultFilesTest, NoDefaultsOrAnIdThatIsNoPlainNameCopyNothing) {
  EXPECT_EQ(app::DefaultFiles::Seed(files_, defaults_, "com.test.game"), 0);
  Write(root_ / "outside" / "UserContent.txt", "text");
  // Joined to defaults_, this id leads to the real folder written above, so the refusal comes from
  // the id and not from a missing folder.
  EXPECT_EQ(app::DefaultFiles::Seed(files_, defaults_, "../outside"), 0);
  EXPECT_FALSE(fs::exists(data_));
}

}  // namespace
