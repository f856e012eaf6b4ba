/*
 * Checks that icon bytes reach the disk, and come back from it, when they decode within the size
 * limits and their id is valid, and that anything else is refused. The tests hand bytes to Store,
 * or plant them with Replace, and then compare what Load and Contains report with the files in the
 * test engine's data folder. Refused input has to leave no PNG behind.
 */
#include "promo/IconCache.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "IconFixtures.h"
#include "platform/base/LogCapture.h"
#include "platform/device/PersistentFiles.h"
#include "support/TestEngine.h"

namespace {

using promo::IconCache;
using promo_testing::AsBytes;
using promo_testing::PngBytes;

class IconCacheTest : public testing::Test {
 protected:
  bool OnDisk(const std::string& name) { return files().Exists("", name); }
  platform::PersistentFiles& files() { return test->persistentFiles(); }

  testing_support::TestEngine test;
};

TEST_F(IconCacheTest, StoresOnlyBytesThatDecodeAsAnIconUnderAValidId) {
  struct Case {
    const char* name;
    std::string id;
    std::string bytes;
    bool cached;
  };
  // Both limits are tried from the outside. A side of kMaxIconSide passes and one pixel more
  // fails, so that limit is inclusive. The byte case is a whole 8 by 4 PNG with kMaxIconBytes
  // zeros after it, so the total is over the limit whatever the PNG weighs.
  const std::vector<Case> cases = {
      {"a small PNG", "com.maker.one", PngBytes(8, 4), true},
      {"at the side cap", "com.maker.cap", PngBytes(IconCache::kMaxIconSide, 1), true},
      {"a side over the cap", "com.maker.wide", PngBytes(IconCache::kMaxIconSide + 1, 1), false},
      {"an HTML page", "com.maker.page", "<html>site-info</html>", false},
      {"nothing", "com.maker.empty", "", false},
      {"a PNG cut short", "com.maker.cut", PngBytes(8, 4).substr(0, 40), false},
      {"over the byte cap", "com.maker.big",
       PngBytes(8, 4) + std::string(IconCache::kMaxIconBytes, '\0'), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    const auto icon = IconCache::Store(files(), c.id, AsBytes(c.bytes), &error);
    EXPECT_EQ(icon.has_value(), c.cached) << error;
    EXPECT_EQ(OnDisk(c.id + ".png"), c.cached);
    EXPECT_EQ(IconCache::Contains(files(), c.id), c.cached);
    if (!c.cached) {
      EXPECT_FALSE(error.empty());
    }
  }
  // The first case is read back after the loop; unequal sides would expose a swapped width and
  // height.
  const auto loaded = IconCache::Load(files(), "com.maker.one");
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->width, 8);
  EXPECT_EQ(loaded->height, 4);
}

TEST_F(IconCacheTest, AnIdThatBreaksThePackageRuleNeverNamesAFile) {
  for (const std::string& id :
       std::vector<std::string>{"", "..", "../escape", "a/b", "x y", std::string(256, 'a')}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(IconCache::FileName(id), "");
    std::string error;
    EXPECT_FALSE(IconCache::Store(files(), id, AsBytes(PngBytes(2, 2)), &error));
    EXPECT_FALSE(IconCache::Contains(files(), id));
  }
  // The walk covers subfolders because an id such as a/b could create one. It does not look above
  // the data folder, so the parent gets its own check below.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(test.dataFolder())) {
    EXPECT_NE(entry.path().extension(), ".png") << entry.path();
  }
  EXPECT_FALSE(std::filesystem::exists(test.dataFolder().parent_path() / "escape.png"));
}

TEST_F(IconCacheTest, ACachedFileThatCannotBeUsedIsRemovedNotShown) {
  struct Case {
    const char* name;
    std::string bytes;
  };
  const std::vector<Case> cases = {
      {"not an image", "GIF89a not really"},
      {"a PNG cut short", PngBytes(16, 16).substr(0, 60)},
      {"over the byte cap", PngBytes(4, 4) + std::string(IconCache::kMaxIconBytes, 'x')},
      {"a side over the cap", PngBytes(IconCache::kMaxIconSide + 1, 2)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::LogCapture log;
    std::string error;
    // Replace goes round the checks in Store, which is how Load gets to meet a file that Store
    // would have refused.
    ASSERT_TRUE(files().Replace("", "com.maker.bad.png", AsBytes(c.bytes), &error)) << error;
    EXPECT_FALSE(IconCache::Load(files(), "com.maker.bad"));
    EXPECT_FALSE(OnDisk("com.maker.bad.png"));
    EXPECT_TRUE(log.Contains("com.maker.bad.png is unusable"));
  }
  EXPECT_FALSE(IconCache::Load(files(), "com.maker.absent"));
}

}  // namespace
