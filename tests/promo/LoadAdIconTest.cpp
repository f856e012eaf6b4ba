/*
 * Drives the walk that downloads the icons listed in QuillmarAds::arlist and checks which
 * addresses are requested, what lands in the cache and where iterateicon ends. The loopback server
 * supplies the replies and counts the requests. A test fills the static list before it starts the
 * walk, then runs frames until walking() turns false; results are read after that.
 */
#include "promo/LoadAdIcon.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "IconFixtures.h"
#include "IconServer.h"
#include "platform/base/LogCapture.h"
#include "platform/device/PersistentFiles.h"
#include "promo/IconCache.h"
#include "promo/QuillmarAds.h"
#include "scenes/PromoIconPart.h"
#include "support/TestEngine.h"

namespace {

using promo::IconCache;
using promo::LoadAdIcon;
using promo::QuillmarAds;
using promo_testing::AsBytes;
using promo_testing::FramesUntil;
using promo_testing::PngBytes;

class LoadAdIconTest : public testing::Test {
 protected:
  void SetUp() override {
    loader = &scenes::BuildLoadAdIcon(test.engine());
    test.Frames(1);
  }
  bool Cached(const std::string& id) { return IconCache::Contains(test->persistentFiles(), id); }
  // A failed ASSERT_TRUE leaves this helper and not the calling test, which then goes on without
  // the cached icon.
  void Precache(const std::string& id) {
    std::string error;
    ASSERT_TRUE(IconCache::Store(test->persistentFiles(), id, AsBytes(PngBytes(4, 4)), &error));
  }
  // Starts the walk the way the staged fetch does: by the operation's name.
  void StartByName() {
    platform::GameObject* object = test->Find("LoadAdIcon");
    ASSERT_TRUE(object);
    object->SendMessageUpwards("loadAddsicon");
  }

  testing_support::TestEngine test;
  promo_testing::IconServer server;
  LoadAdIcon* loader = nullptr;
};

TEST_F(LoadAdIconTest, WalksTheListSkippingCachedIconsAndStopsAtTheFirstError) {
  Precache("com.maker.one");
  server.Serve("/icons/com.maker.two.png", PngBytes(8, 8));
  server.Serve("/icons/com.maker.three.png", "gone", 500);
  server.Serve("/icons/com.maker.four.png", PngBytes(8, 8));
  // One entry for each outcome: the first is cached and needs no request, the second is stored,
  // the third answers 500 and ends the walk, so the fourth is never requested.
  QuillmarAds::arlist = {server.Url("/icons/com.maker.one.png"),
                         server.Url("/icons/com.maker.two.png"),
                         server.Url("/icons/com.maker.three.png"),
                         server.Url("/icons/com.maker.four.png")};
  platform::LogCapture log;
  StartByName();
  ASSERT_TRUE(FramesUntil(test, [&] { return !loader->walking(); }));

  EXPECT_EQ(server.Hits("/icons/com.maker.one.png"), 0);
  EXPECT_EQ(server.Hits("/icons/com.maker.two.png"), 1);
  EXPECT_EQ(server.Hits("/icons/com.maker.three.png"), 1);
  EXPECT_EQ(server.Hits("/icons/com.maker.four.png"), 0);
  EXPECT_TRUE(Cached("com.maker.two"));
  EXPECT_FALSE(Cached("com.maker.three"));
  EXPECT_FALSE(Cached("com.maker.four"));
  // The index stays on the entry that failed: 0 was skipped, 1 was stored, 2 got the error.
  EXPECT_EQ(loader->iterateicon, 2);
  EXPECT_EQ(log.Count("Internet not connected-- couldnot find icon"), 1);
}

TEST_F(LoadAdIconTest, ADownloadedNonImageIsNotCachedAndTheWalkGoesOn) {
  server.Serve("/icons/com.maker.page.png", "<html>site-info</html>");
  server.Serve("/icons/com.maker.two.png", PngBytes(8, 8));
  // The middle address has no file name with an extension, so no id comes from it and it is passed
  // over.
  QuillmarAds::arlist = {server.Url("/icons/com.maker.page.png"), "https://icons.example/no-id",
                         server.Url("/icons/com.maker.two.png")};
  platform::LogCapture log;
  loader->loadAddsicon();
  ASSERT_TRUE(FramesUntil(test, [&] { return !loader->walking(); }));
  EXPECT_FALSE(Cached("com.maker.page"));
  EXPECT_TRUE(Cached("com.maker.two"));
  // Three is the length of the list, so the walk ran off the end. A reply of status 200 with
  // unusable bytes counts against that icon alone, not as a lost connection.
  EXPECT_EQ(loader->iterateicon, 3);
  EXPECT_TRUE(log.Contains("names no valid package id, skipped"));
  EXPECT_FALSE(log.Contains("Internet not connected"));
}

TEST_F(LoadAdIconTest, ARemovedLoaderDropsItsTransferAndNothingCallsBack) {
  server.Serve("/icons/com.maker.two.png", PngBytes(8, 8));
  QuillmarAds::arlist = {server.Url("/icons/com.maker.two.png")};
  loader->loadAddsicon();
  // The transfer is pending as soon as the call returns, before a frame has run, so the removal
  // below catches it in flight.
  ASSERT_EQ(test->http().pendingTransfers(), 1u);
  // The loader goes with its object; do not use the pointer after this.
  test->RemoveNow(loader->gameObject());
  EXPECT_EQ(test->http().pendingTransfers(), 0u);
  // These frames give a late callback the chance to run and store the icon.
  test.Frames(5);
  EXPECT_FALSE(Cached("com.maker.two"));
}

TEST(LoadAdIconObjectTest, IsKeptAcrossLoadsAndMadeOnce) {
  platform::SceneList scenes;
  scenes.Add("First", [](platform::Scene&) {});
  scenes.Add("Second", [](platform::Scene&) {});
  testing_support::TestEngine test(std::move(scenes));
  ASSERT_TRUE(test->LoadSceneNow(0));
  LoadAdIcon& loader = scenes::BuildLoadAdIcon(test.engine());
  // The reference lets the test ask after the scene change whether the loader still exists,
  // without touching a pointer that may be stale.
  const platform::Ref<LoadAdIcon> kept(loader);
  ASSERT_TRUE(test->LoadSceneNow(1));
  test.Frames(1);
  ASSERT_TRUE(kept.Get());
  EXPECT_EQ(&scenes::BuildLoadAdIcon(test.engine()), kept.Get());
  EXPECT_EQ(test->FindObjectsOfType<LoadAdIcon>().size(), 1u);
}

}  // namespace
