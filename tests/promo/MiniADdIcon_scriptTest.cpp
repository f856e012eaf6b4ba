/*
 * Follows the promo icon through its life: it shows a cached or fetched app, opens the store link
 * on a tap, readies the next app in the child image, slides and swaps, and backs off or pauses
 * when the next app cannot be had. Tests fill QuillmarAds::arlist, and usually the icon cache,
 * before they build the part, since the first app is taken as the script starts. Frames and
 * RealSeconds then step the engine, so waits can be checked to a fraction of a second through the
 * script's public fields and the two images.
 */
#include "promo/MiniADdIcon_script.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "IconFixtures.h"
#include "IconServer.h"
#include "platform/base/LogCapture.h"
#include "platform/base/Random.h"
#include "platform/device/PersistentFiles.h"
#include "platform/render/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectLayout.h"
#include "promo/IconCache.h"
#include "promo/QuillmarAds.h"
#include "scenes/MenuWidgets.h"
#include "scenes/PromoIconPart.h"
#include "support/TestEngine.h"

namespace {

using promo::IconCache;
using promo::MiniADdIcon_script;
using promo::QuillmarAds;
using promo_testing::AsBytes;
using promo_testing::FramesUntil;
using promo_testing::PngBytes;

// Written out here and not read from the settings, so that a changed default makes the tests fail.
constexpr const char* kPlayPrefix = "https://play.google.com/store/apps/details?id=";

// Replaces the promotion list in its first Update: after the icon's start, before its
// first overlay pass.
class ListChanger : public platform::Cloneable<ListChanger> {
 public:
  std::vector<std::string> list;

 private:
  void Update() override {
    // Acting once matters: a list that the test assigns later would otherwise be emptied again on
    // the next frame.
    if (done_) return;
    done_ = true;
    QuillmarAds::arlist = list;
  }
  bool done_ = false;
};

// The side length marks an icon, so that a test can recognise it by its texture width. A failed
// ASSERT_TRUE ends this helper and not the test that called it.
void Cache(testing_support::TestEngine& test, const std::string& id, int side = 4) {
  std::string error;
  ASSERT_TRUE(IconCache::Store(test->persistentFiles(), id, AsBytes(PngBytes(side, side)), &error))
      << error;
}

class MiniIconTest : public testing::Test {
 protected:
  // The file name without its extension is the id, so the address and the cache entry for one id
  // match.
  std::string Address(const std::string& id) { return server.Url("/icons/" + id + ".png"); }
  void Build(bool rotate = true) {
    part = scenes::BuildPromoIconPart(test->activeScene(), rotate);
    script = part.script;
  }
  platform::Image& IconImage() { return *part.icon->GetComponent<platform::Image>(); }
  platform::Image& NextImage() { return *part.next->GetComponent<platform::Image>(); }
  platform::Vector2 Position() {
    return part.icon->GetComponent<platform::RectLayout>()->anchoredPosition;
  }

  testing_support::TestEngine test;
  promo_testing::IconServer server;
  scenes::PromoIconPart part;
  MiniADdIcon_script* script = nullptr;
};

TEST(MiniIconOfflineTest, ShowsACachedIconWithoutNetworkAndTapsOpenPrefixPlusTheFileNameId) {
  struct Case {
    const char* address;
    std::string id;  // empty: no valid id, so nothing is shown or opened
  };
  // The id is the last path segment up to its last dot: pkg_2.v1.jpeg gives pkg_2.v1, and the dot
  // in the folder a.b plays no part. The escape in bad%20id is not decoded into a valid id, so
  // that case ends with a hidden icon and no link.
  const std::vector<Case> cases = {
      {"http://127.0.0.1:1/icons/com.maker.one.png", "com.maker.one"},
      {"https://cdn.example/a.b/c/pkg_2.v1.jpeg", "pkg_2.v1"},
      {"https://cdn.example/icons/bad%20id.png", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address);
    testing_support::TestEngine test;
    test->reachability().SetReachable(false);
    if (!c.id.empty()) Cache(test, c.id, 6);
    QuillmarAds::arlist = {c.address};
    const auto part = scenes::BuildPromoIconPart(test->activeScene(), false);
    test.Frames(3);
    // With the network reported as unreachable and no transfer waiting, the picture can have come
    // from the cache alone.
    EXPECT_EQ(test->http().pendingTransfers(), 0u);
    part.script->OnMiniaddicon();
    const auto& opened = test->urlOpener().opened();
    if (c.id.empty()) {
      EXPECT_TRUE(opened.empty());
      EXPECT_FALSE(part.icon->activeSelf());
      continue;
    }
    auto* image = part.icon->GetComponent<platform::Image>();
    ASSERT_TRUE(image->enabled());
    ASSERT_TRUE(image->sprite);
    EXPECT_EQ(image->sprite->texture()->width(), 6);
    EXPECT_FALSE(part.next->GetComponent<platform::Image>()->enabled())
        << "an empty child image draws a blank rectangle beside the icon";
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], kPlayPrefix + c.id);
  }
}

TEST_F(MiniIconTest, ACachedFileThatDoesNotDecodeIsRemovedAndFetchedAgain) {
  std::string error;
  // Written past Store, which would have refused these bytes.
  ASSERT_TRUE(test->persistentFiles().Replace("", "com.maker.one.png", AsBytes("half a png"), &error));
  server.Serve("/icons/com.maker.one.png", PngBytes(5, 5));
  QuillmarAds::arlist = {Address("com.maker.one")};
  Build(false);
  ASSERT_TRUE(FramesUntil(test, [&] { return IconImage().sprite != nullptr; }));
  EXPECT_EQ(server.Hits("/icons/com.maker.one.png"), 1);
  // Five pixels is the width of the served icon, so the picture comes from the new download.
  EXPECT_EQ(IconImage().sprite->texture()->width(), 5);
  // Load decodes the file, which proves more than its mere presence would.
  EXPECT_TRUE(IconCache::Load(test->persistentFiles(), "com.maker.one"));
}

TEST_F(MiniIconTest, AFirstIconThatCannotBeFetchedLogsThisRunAndHidesTheIcon) {
  server.Serve("/icons/com.maker.page.png", "<html>not an icon</html>");
  // The first id has no route and gets a 404; the second gets status 200 with a page that is no
  // image. Both have to end the same way.
  for (const std::string id : {"com.maker.missing", "com.maker.page"}) {
    SCOPED_TRACE(id);
    platform::LogCapture log;
    QuillmarAds::arlist = {Address(id)};
    Build(false);
    ASSERT_TRUE(FramesUntil(test, [&] { return !part.icon->activeSelf(); }));
    EXPECT_TRUE(log.Contains("this run"));
    EXPECT_FALSE(IconCache::Contains(test->persistentFiles(), id));
  }
}

TEST_F(MiniIconTest, AnOverlayPassOnAnEmptyListLogsCountZeroOnceAndChangesNothing) {
  Cache(test, "com.maker.one");
  QuillmarAds::arlist = {Address("com.maker.one")};
  platform::LogCapture log;
  Build(false);
  // Its own list is left empty, so the script starts with one app and finds none at its first
  // overlay pass.
  test->CreateObject("Changer").AddComponent<ListChanger>();
  test.Frames(30);
  // Thirty frames pass over the same empty list, yet the count is logged for the change and not
  // for each pass.
  EXPECT_EQ(log.Count("Count-"), 1);
  EXPECT_TRUE(log.Contains("Count-0"));
  EXPECT_TRUE(part.icon->activeSelf());
  EXPECT_FALSE(script->checkurl);
  EXPECT_FALSE(IconImage().enabled());

  // The list filling later is picked up.
  QuillmarAds::arlist = {Address("com.maker.one")};
  test.Frames(3);
  EXPECT_TRUE(log.Contains("Count-1"));
  EXPECT_TRUE(IconImage().enabled());
}

TEST_F(MiniIconTest, AnEmptyListAtStartHidesTheIcon) {
  Build();
  test.Frames(2);
  EXPECT_FALSE(part.icon->activeSelf());
}

TEST_F(MiniIconTest, TheCloseButtonHidesTheIconFor11Seconds) {
  Cache(test, "com.maker.one");
  QuillmarAds::arlist = {Address("com.maker.one")};
  Build(false);
  test.Frames(3);
  ASSERT_TRUE(IconImage().enabled());
  part.closeButton->GetComponent<platform::Button>()->onClick.Invoke();
  EXPECT_FALSE(part.icon->activeSelf());
  // The two steps bracket the 11 seconds: still hidden at 10.9, back at 11.1.
  test.RealSeconds(10.9);
  EXPECT_FALSE(part.icon->activeSelf());
  test.RealSeconds(0.2);
  EXPECT_TRUE(part.icon->activeSelf());
  test.Frames(3);
  EXPECT_TRUE(IconImage().enabled());
}

TEST_F(MiniIconTest, WithoutAChildImageTheIconShowsOneAppAndNeverRotates) {
  Cache(test, "com.maker.one");
  Cache(test, "com.maker.two");
  QuillmarAds::arlist = {Address("com.maker.one"), Address("com.maker.two")};
  // Rotation needs an image on a child object. Both ways of lacking one are tried: no child, and a
  // child without the component.
  for (const bool childWithoutImage : {false, true}) {
    SCOPED_TRACE(childWithoutImage ? "child without an image" : "no child");
    platform::Scene& scene = test->activeScene();
    platform::GameObject& canvas = scenes::MenuWidgets::Canvas(scene, "Canvas");
    platform::GameObject& icon = scenes::MenuWidgets::Area(scene, "Icon", canvas, {0, 0, 100, 100});
    icon.AddComponent<platform::Image>();
    if (childWithoutImage) scenes::MenuWidgets::Area(scene, "Bare", icon, {100, 0, 100, 100});
    auto& lone = icon.AddComponent<MiniADdIcon_script>();
    test.Frames(3);
    // Either app may come first, so the test remembers the one shown and does not name it.
    const std::string shown = lone.tempaddpackage;
    ASSERT_FALSE(shown.empty());
    // Far beyond the 4 seconds after which a rotating icon makes its first switch.
    test.RealSeconds(12);
    EXPECT_FALSE(lone.switchadicon);
    EXPECT_EQ(lone.tempaddpackage, shown);
    EXPECT_TRUE(lone.switchtempaddpackage.empty());
    EXPECT_EQ(icon.GetComponent<platform::RectLayout>()->anchoredPosition.x, 0.0f);
    test->RemoveNow(canvas);
  }
}

TEST_F(MiniIconTest, ASingleAppListTakesTheSameAppOnThe13thPickAndKeepsSliding) {
  Cache(test, "com.maker.one");
  QuillmarAds::arlist = {Address("com.maker.one")};
  Build();
  test.Frames(2);
  ASSERT_TRUE(IconImage().sprite);
  // A weak pointer, so that the test does not itself keep alive the texture whose release it
  // checks.
  const std::weak_ptr<platform::Texture> firstTexture = IconImage().sprite->texture();

  // A copy of the generator in its state before the next pick. Drawing kMaxRepeatPicks numbers
  // from it and then comparing one more from each generator shows how many the script drew: one
  // pick more or less would leave the two out of step.
  platform::Random expected = test->random();
  test.RealSeconds(2.1);
  ASSERT_TRUE(script->isNicon);
  EXPECT_TRUE(NextImage().enabled());
  EXPECT_EQ(script->switchtempaddpackage, "com.maker.one");
  EXPECT_EQ(script->recursivecalls, 0);
  for (int pick = 0; pick < MiniADdIcon_script::kMaxRepeatPicks; ++pick) expected.Range(0, 1);
  EXPECT_EQ(expected.Range(0, 1 << 30), test->random().Range(0, 1 << 30))
      << "the next app was not taken on exactly the 13th pick";

  test.RealSeconds(2.0);  // the first switch is due 4 s after the start
  EXPECT_TRUE(script->checktransition);
  // The slide began about 0.1 s ago, so it has covered some 20 of its 120 units. The 0.7 s that
  // follow are worth 140 units, more than the 100 left.
  EXPECT_LT(Position().x, 0.0f);
  std::shared_ptr<platform::Sprite> sliding = NextImage().sprite;
  ASSERT_TRUE(sliding);
  test.RealSeconds(0.7);  // 120 units at 200 a second
  EXPECT_FALSE(script->checktransition);
  // On the swap the icon takes over the sprite that slid in and jumps back to its starting place,
  // ready for the next slide.
  EXPECT_EQ(Position().x, 0.0f);
  EXPECT_EQ(IconImage().sprite, sliding);
  // This sprite is now the one on the icon. Kept here, it would hold its texture and make the
  // expiry check at the end fail.
  sliding.reset();
  EXPECT_TRUE(firstTexture.expired()) << "the replaced icon's texture is still held";
  EXPECT_EQ(script->miniicon_url, std::string(kPlayPrefix) + "com.maker.one");

  test.RealSeconds(2.0);  // an app listed once is due again 2 s after the swap
  EXPECT_TRUE(script->checktransition);

  const std::weak_ptr<platform::Texture> shown = IconImage().sprite->texture();
  const std::weak_ptr<platform::Texture> next = NextImage().sprite->texture();
  test->RemoveNow(*part.canvas);
  test.Frames(1);
  EXPECT_TRUE(shown.expired());
  EXPECT_TRUE(next.expired());
}

TEST_F(MiniIconTest, ASlideWithoutDistanceOrSpeedSwapsAtOnce) {
  Cache(test, "com.maker.one");
  Cache(test, "com.maker.two");
  struct Case {
    const char* name;
    float speed;
    bool zeroJourney;
    bool swappedAtOnce;
  };
  const std::vector<Case> cases = {
      {"an ordinary slide takes its time", 200.0f, false, false},
      {"speed 0", 0.0f, false, true},
      {"negative speed", -5.0f, false, true},
      {"zero journey length", 200.0f, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QuillmarAds::arlist = {Address("com.maker.one"), Address("com.maker.two")};
    Build();
    script->speed = c.speed;
    auto* layout = part.icon->GetComponent<platform::RectLayout>();
    // The slide runs to one icon width left of zero; an icon that already stands there has no
    // distance to cover.
    if (c.zeroJourney) layout->anchoredPosition = {-layout->sizeDelta.x, 0.0f};
    const platform::Vector2 start = layout->anchoredPosition;
    test.Frames(2);
    const std::string first = script->tempaddpackage;
    // Just past the switch at 4 s. An ordinary slide has moved about 10 units by now and still
    // names the old app, while the other cases have swapped already.
    test.RealSeconds(4.05);
    EXPECT_EQ(script->tempaddpackage != first, c.swappedAtOnce);
    // Enough for 120 units at 200 a second, and too short for another swap to bring the first app
    // back.
    test.RealSeconds(1.0);
    EXPECT_NE(script->tempaddpackage, first);
    // Dividing by a journey of zero would show up here as NaN or infinity.
    EXPECT_TRUE(std::isfinite(layout->anchoredPosition.x));
    EXPECT_EQ(layout->anchoredPosition.x, start.x);
    test->RemoveNow(*part.canvas);
  }
}

TEST_F(MiniIconTest, AFailedNextIconIsRetriedWithDoublingWaitsNotAtOnce) {
  Cache(test, "com.maker.one");
  QuillmarAds::arlist = {Address("com.maker.one"), "ftp://icons.example/com.maker.gone.png"};
  platform::LogCapture log;
  Build();
  std::vector<float> waits;
  // The six waits add up to 122 s, so 140 s has room for a seventh failure. Its wait is again 60
  // s, which puts the eighth attempt beyond the end of the loop.
  for (int frame = 0; frame < 140 * 60; ++frame) {
    test.Frames(1);
    // Records a wait when it differs from the last one, so the repeated 60 appears once in the
    // list although there are seven failures.
    if (script->retryDelay() > 0 && (waits.empty() || waits.back() != script->retryDelay())) {
      waits.push_back(script->retryDelay());
    }
  }
  EXPECT_EQ(waits, (std::vector<float>{2, 4, 8, 16, 32, 60}));
  EXPECT_EQ(log.Count("next icon ftp://icons.example/com.maker.gone.png failed"), 7);
  // One app in the list still works, so rotation keeps trying.
  EXPECT_FALSE(script->rotationPaused());
}

TEST_F(MiniIconTest, RotationPausesOnceEveryEntryOfTheListHasFailed) {
  Cache(test, "com.maker.one");
  QuillmarAds::arlist = {Address("com.maker.one")};
  platform::LogCapture log;
  Build();
  test.Frames(2);
  ASSERT_TRUE(IconImage().enabled());
  // Swapped in after the first icon is up, so the failures concern the next icon and leave the one
  // on show alone.
  QuillmarAds::arlist = {"", "ftp://icons.example/com.maker.gone.png"};
  test.RealSeconds(120);
  EXPECT_TRUE(script->rotationPaused());
  EXPECT_TRUE(log.Contains("rotation paused"));
  const int attempts = log.Count("next icon");
  // Each of the two entries has to be tried before the pause. The upper bound shows that attempts
  // then stop and do not go on through the 120 s.
  EXPECT_GE(attempts, 2);
  EXPECT_LE(attempts, 5);
  // The icon shown stays.
  EXPECT_EQ(script->tempaddpackage, "com.maker.one");
  EXPECT_TRUE(IconImage().enabled());
}

TEST_F(MiniIconTest, DisablingStopsTheCycleAndAReadyNextIconSlidesWhenEnabledAgain) {
  Cache(test, "com.maker.one");
  Cache(test, "com.maker.two");
  QuillmarAds::arlist = {Address("com.maker.one"), Address("com.maker.two")};
  Build();
  test.Frames(2);
  const std::string first = script->tempaddpackage;
  // At 3 s the next icon is ready but its switch, due at 4 s, has not begun.
  test.RealSeconds(3.0);
  ASSERT_TRUE(script->isNicon);
  script->SetEnabled(false);
  test.RealSeconds(10.0);
  EXPECT_FALSE(script->checktransition);
  EXPECT_EQ(script->tempaddpackage, first);
  script->SetEnabled(true);
  // The overdue slide starts inside the SetEnabled call, with no frame in between.
  EXPECT_TRUE(script->checktransition);
  test.RealSeconds(1.0);
  EXPECT_NE(script->tempaddpackage, first);
}

}  // namespace
