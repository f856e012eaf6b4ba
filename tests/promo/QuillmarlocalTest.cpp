/*
 * Runs the Quillmarlocal loader and the NetworkHandler in a test engine against a loopback HTTP
 * server. The loader reads an enciphered local file whose AUR and UR name the account and global
 * documents, fetches them in that order and then asks the LoadAdIcon object to pre-cache icons.
 * The tests step frames until a condition holds or the loader's time window has closed, then
 * compare the paths the server saw, the promotion statics and the log. Those statics outlive a
 * loader and an engine, so a test that repeats whole runs goes through NewRun.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/ProgressKeys.h"
#include "platform/base/LogCapture.h"
#include "platform/net/HttpClient.h"
#include "platform/scene/ComponentOperations.h"
#include "platform/scene/GameObject.h"
#include "promo/AGameUtils.h"
#include "promo/BrevoltNetworkHandlerDelegate.h"
#include "promo/NetworkHandler.h"
#include "promo/PromoSettings.h"
#include "promo/PromoStatics.h"
#include "promo/QuillmarAds.h"
#include "promo/Quillmarlocal.h"
#include "promo/StringCipher.h"
#include "promo/UtilsSdk.h"
#include "support/LoopbackServer.h"
#include "support/ResettingListener.h"
#include "support/TestEngine.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using promo::QuillmarAds;
using promo::Quillmarlocal;
using XML = Quillmarlocal::XML;
using List = std::vector<std::string>;

// Serves both as the stored GameId setting and as the folder of the local file; the loader finds
// the file only while the two agree.
constexpr const char* kGameId = "sniper_test";
// Far above any honest frame, far below a request's time-outs.
constexpr auto kMaxFrame = 250ms;
// Limits both the frame loop and the handler that holds back its reply, so a condition that never
// comes true ends in a failed check and not in a hang.
constexpr auto kGiveUp = 20s;

// One icon per source, so the content of arlist tells which document filled it last.
const std::string kLocalIcon = "http://icons.test/com.maker.local.png";
const std::string kAccountIcon = "http://icons.test/com.maker.account.png";
const std::string kGlobalIcon = "http://icons.test/com.maker.global.png";
// Names no addresses, so UR and AUR keep what the local file gave them. The string is built from
// kAccountIcon during static initialization and has to stay below it.
const std::string kAccountDocument =
    "<Ads><IDs NativePopupCount=\"1\" Package1=\"" + kAccountIcon + "\"/></Ads>";
const std::string kGlobalDocument = "<Ads><IDs NativePopupCount=\"1\" Package1=\"" + kGlobalIcon +
                                    "\" DN=\"GlobalMaker\" UR=\"http://g.test/next\" "
                                    "AUR=\"http://a.test/next\"/></Ads>";

// Stands in for the icon pre-cache: the loader reaches it by object and operation name.
class IconProbe : public platform::Cloneable<IconProbe> {
 public:
  int calls = 0;
  void loadAddsicon() { ++calls; }
  // The table makes loadAddsicon callable by its name and links to the base table for the other
  // operations. Renaming the entry would cut the loader off from the probe, and calls would stay
  // 0.
  const platform::ComponentOperations& Operations() const override {
    static const platform::ComponentOperations table{
        {platform::ComponentOperations::Op("loadAddsicon", &IconProbe::loadAddsicon)},
        &Component::Operations()};
    return table;
  }
};

// Keeps the two outcomes in separate lists, so that a result reported twice or in both ways shows
// up in the comparisons.
class ProbeDelegate : public platform::Cloneable<ProbeDelegate, promo::BrevoltNetworkHandlerDelegate> {
 public:
  List failures;
  List successes;
  void NetworkCallFailure(const std::string& errorMsg) override { failures.push_back(errorMsg); }
  void NetworkCallSuccess(const std::string& data) override { successes.push_back(data); }
};

// Serves the stage documents, sealed under the game's pass phrase, and bad replies on
// 127.0.0.1, plus a port that resets every connection.
class QuillmarlocalTest : public testing::Test {
 protected:
  void SetUp() override {
    // Has to come before the first Sealed call below, since the documents must be sealed with the
    // phrase that the engine's settings yield.
    passPhrase_ = promo::PromoSettings::CipherPasswords(engine().settings());
    engine().settings().SetString(core::ProgressKeys::GameId, kGameId);
    Serve("/account", Sealed(kAccountDocument));
    Serve("/global", Sealed(kGlobalDocument));
    Serve("/plain", "hello, loopback");
    Serve("/site-info", "<html><body><div class=\"site-info\">Parked domain</div></body></html>");
    Serve("/portal", "<html><body>Sign in to the network</body></html>");
    Serve("/not-a-document", Sealed("no document here"));
    // One byte above the cap, the smallest reply that must be refused for its size.
    Serve("/big", std::string(promo::NetworkHandler::kMaxDocumentBytes + 1, 'A'));
    loopback_.routes().Get("/missing", [this](const httplib::Request& req, httplib::Response& res) {
      Hit(req.path);
      res.status = 404;
    });
    const std::string held = Sealed(kAccountDocument);
    // Notes the hit before it waits, so a test can see that the request has arrived while the
    // reply is still held back. It polls released_ every 5 ms and answers anyway after kGiveUp.
    loopback_.routes().Get("/held", [this, held](const httplib::Request& req, httplib::Response& res) {
      Hit(req.path);
      for (const auto end = Clock::now() + kGiveUp; !released_ && Clock::now() < end;)
        std::this_thread::sleep_for(5ms);
      res.set_content(held, "text/plain");
    });
    // The routes are registered first, so that no request can meet a half-filled table.
    ASSERT_TRUE(loopback_.Start());
    ASSERT_TRUE(resetting_.ok());
  }

  void TearDown() override {
    // Its connections first, so that the server has none kept alive to wait for.
    engine_.reset();
    // A handler may still be holding its reply; unless it is let go first, stopping the server
    // could wait for it until kGiveUp has passed.
    released_ = true;
    loopback_.Stop();
  }

  std::string Url(const std::string& path) const {
    return loopback_.Url(path);
  }
  std::string ResetUrl() const { return resetting_.Url(); }
  std::string Sealed(const std::string& text) const {
    std::string sealed = promo::StringCipher::Encrypt(text, passPhrase_);
    EXPECT_FALSE(sealed.empty());
    return sealed;
  }
  List Hits() {
    // Server threads append to the list while the test runs, so the caller gets a copy made under
    // the lock.
    std::lock_guard lock(hitsMutex_);
    return hits_;
  }

  void WriteLocalFile(const std::string& contents) {
    const std::vector<std::uint8_t> bytes(contents.begin(), contents.end());
    std::string error;
    // Written under kGameId whatever GameId the settings hold, which lets a test have the file
    // present but not findable.
    ASSERT_TRUE(engine().persistentFiles().Replace(kGameId, "UserDetails.xml", bytes, &error)) << error;
  }
  // The account address goes into AUR and the global one into UR. Both parameters are strings, so
  // swapping them compiles and merely reverses the stages.
  void WriteLocalDocument(const std::string& accountUrl, const std::string& globalUrl) {
    WriteLocalFile(Sealed("<Ads><IDs NativePopupCount=\"1\" Package1=\"" + kLocalIcon +
                          "\" DN=\"LocalMaker\" UR=\"" + globalUrl + "\" AUR=\"" + accountUrl +
                          "\"/></Ads>"));
  }
  platform::GameObject& AddLoader() {
    platform::GameObject& object = engine().CreateObject("Loader");
    object.AddComponent<Quillmarlocal>();
    return object;
  }
  IconProbe& AddIconProbe() { return engine().CreateObject("LoadAdIcon").AddComponent<IconProbe>(); }

  // Runs frames with a real pause between them until `done` holds, the frame budget is
  // spent or the give-up time passed; records the longest frame.
  bool RunUntil(const std::function<bool()>& done, int maxFrames) {
    // The condition is checked before each frame, so one that already holds costs no frame; a
    // budget of 3 runs at most three.
    for (const auto end = Clock::now() + kGiveUp; maxFrames-- > 0 && Clock::now() < end;) {
      if (done()) return true;
      const auto start = Clock::now();
      engine_->Frames(1);
      // The pause below is not counted. The maximum carries over from call to call within a test,
      // so a single check at the end covers every frame run through here.
      longestFrame_ = std::max(longestFrame_, Clock::now() - start);
      // Gives the sockets and the server threads real time to work, since the frames' own clock
      // runs much faster than the wall clock here: 700 frames need little more than 1.4 s of
      // pauses.
      std::this_thread::sleep_for(2ms);
    }
    // Checked once more, so that the effect of the last frame still counts.
    return done();
  }
  // The window is 10 s of scaled time: about 600 frames.
  void RunPastTheWindow() {
    // The flag is set until the window closes. A budget of 700 leaves about 100 frames of slack
    // over the expected 600, and the check below catches a window that stays open.
    RunUntil([] { return !Quillmarlocal::onetimetimer; }, 700);
    EXPECT_FALSE(Quillmarlocal::onetimetimer);
  }

  platform::Engine& engine() { return engine_->engine(); }
  // A new run: a fresh engine and the statics at their defaults.
  void NewRun() {
    promo::ResetStatics();
    // Destroys the old engine before the next one is built; assigning the new one directly would
    // have both alive for a moment.
    engine_.reset();
    engine_ = std::make_unique<testing_support::TestEngine>();
    // Settings belong to the engine, so the id has to be stored again. The recorded hits are not
    // cleared and add up over the runs of one test.
    engine().settings().SetString(core::ProgressKeys::GameId, kGameId);
  }

  // Held by pointer so that it can be replaced between runs and destroyed ahead of the server.
  std::unique_ptr<testing_support::TestEngine> engine_ = std::make_unique<testing_support::TestEngine>();
  // Atomic because the test thread sets it while a server thread polls it.
  std::atomic<bool> released_ = false;
  Clock::duration longestFrame_{};

 private:
  void Serve(const std::string& path, std::string body) {
    loopback_.routes().Get(path, [this, body](const httplib::Request& req, httplib::Response& res) {
      Hit(req.path);
      res.set_content(body, "text/plain");
    });
  }
  void Hit(const std::string& path) {
    std::lock_guard lock(hitsMutex_);
    hits_.push_back(path);
  }

  std::string passPhrase_;
  testing_support::LoopbackServer loopback_;
  std::mutex hitsMutex_;
  List hits_;
  testing_support::ResettingListener resetting_;
};

TEST_F(QuillmarlocalTest, TheAccountStageThenTheGlobalStageFillTheListAndStartThePreCache) {
  WriteLocalDocument(Url("/account"), Url("/global"));
  IconProbe& icon = AddIconProbe();
  AddLoader();
  RunPastTheWindow();

  // The order matters: the account reply has to be parsed first, as it moves the stage on to
  // Global, and only then may the global document store its addresses.
  EXPECT_EQ(Hits(), (List{"/account", "/global"}));
  EXPECT_EQ(icon.calls, 1);
  EXPECT_EQ(Quillmarlocal::xmltype, XML::Global);
  EXPECT_EQ(QuillmarAds::arlist, List{kGlobalIcon});
  EXPECT_EQ(promo::AGameUtils::MORE_APPS_DN, "GlobalMaker");
  EXPECT_EQ(QuillmarAds::UR, "http://g.test/next");
  EXPECT_EQ(QuillmarAds::AUR, "http://a.test/next");
  EXPECT_LT(longestFrame_, kMaxFrame);
}

TEST_F(QuillmarlocalTest, WithoutTheLoadAdIconObjectThePreCacheIsLoggedAsNotStarted) {
  WriteLocalDocument(Url("/account"), Url("/global"));
  platform::LogCapture log;
  AddLoader();
  RunPastTheWindow();
  EXPECT_EQ(Hits(), (List{"/account", "/global"}));
  EXPECT_TRUE(log.Contains("no LoadAdIcon object, the icons are not pre-cached"));
}

TEST_F(QuillmarlocalTest, AFailedGlobalStageKeepsTheAccountListAndStillStartsThePreCache) {
  struct Case {
    const char* name;
    std::string url;
    const char* logged;
  };
  // The replies fail at different depths: in the transfer, by status, by size, by a marker in the
  // page, in deciphering and in parsing. For the reset connection only the common prefix of the
  // message is compared.
  const std::vector<Case> cases = {
      {"a site-info page", Url("/site-info"), "the stage request failed: No Ad File Found"},
      {"not found", Url("/missing"), "the stage request failed: HTTP status 404"},
      {"a reset connection", ResetUrl(), "the stage request failed: "},
      {"an oversized reply", Url("/big"), "larger than"},
      {"a captive-portal page", Url("/portal"), "cannot be deciphered"},
      {"an envelope without a document", Url("/not-a-document"), "not a promotion document"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewRun();
    WriteLocalDocument(Url("/account"), c.url);
    IconProbe& icon = AddIconProbe();
    platform::LogCapture log;
    AddLoader();
    RunPastTheWindow();

    EXPECT_TRUE(log.Contains(c.logged));
    EXPECT_EQ(icon.calls, 1);
    // The step to Global had put the counter back to 0, so this 1 stands for the single failed
    // global fetch.
    EXPECT_EQ(QuillmarAds::isadIDS_loadcounter, 1);
    EXPECT_EQ(QuillmarAds::arlist, List{kAccountIcon});
    EXPECT_EQ(promo::AGameUtils::MORE_APPS_DN, "LocalMaker");
    // Still the address from the local file, because the account document names none and the
    // global one was not applied.
    EXPECT_EQ(QuillmarAds::UR, c.url);
    EXPECT_EQ(QuillmarAds::AUR, Url("/account"));
    EXPECT_LT(longestFrame_, kMaxFrame);
  }
}

TEST_F(QuillmarlocalTest, AFailedAccountStageEndsTheFetchWithoutTheGlobalStage) {
  WriteLocalDocument(ResetUrl(), Url("/global"));
  IconProbe& icon = AddIconProbe();
  AddLoader();
  RunPastTheWindow();
  // The resetting port is not part of the loopback server and records nothing, so an empty list
  // shows that /global was not requested.
  EXPECT_EQ(Hits(), List{});
  EXPECT_EQ(icon.calls, 0);
  EXPECT_EQ(Quillmarlocal::xmltype, XML::AGlobal);
  EXPECT_EQ(QuillmarAds::arlist, List{kLocalIcon});
}

TEST_F(QuillmarlocalTest, AnAccountReplyAfterTheWindowUpdatesTheListAndStartsNothing) {
  WriteLocalDocument(Url("/held"), Url("/global"));
  IconProbe& icon = AddIconProbe();
  AddLoader();
  RunPastTheWindow();
  // The window has closed with the request still open, so the list is that of the local file.
  EXPECT_EQ(QuillmarAds::arlist, List{kLocalIcon});
  released_ = true;
  EXPECT_TRUE(RunUntil([] { return Quillmarlocal::xmltype == XML::Global; }, 5000));
  // Extra frames give a wrongly started global request or pre-cache the chance to show up before
  // the checks.
  RunUntil([] { return false; }, 30);

  EXPECT_EQ(QuillmarAds::arlist, List{kAccountIcon});
  EXPECT_EQ(Hits(), List{"/held"});
  EXPECT_EQ(icon.calls, 0);
}

TEST_F(QuillmarlocalTest, AnUnreachableNetworkHaltsWithoutARequest) {
  engine().reachability().SetReachable(false);
  WriteLocalDocument(Url("/account"), Url("/global"));
  IconProbe& icon = AddIconProbe();
  AddLoader();
  // A few frames are enough for the loader to read the local file and find the network missing.
  RunUntil([] { return false; }, 3);

  EXPECT_TRUE(QuillmarAds::HaltEverything);
  EXPECT_EQ(QuillmarAds::isadIDS_loadcounter, 1);
  EXPECT_FALSE(Quillmarlocal::onetimecall);
  EXPECT_EQ(engine().http().pendingTransfers(), 0u);
  RunPastTheWindow();
  EXPECT_EQ(Hits(), List{});
  EXPECT_EQ(icon.calls, 0);
  // The local file is applied even when there is no network; only the fetch is given up.
  EXPECT_EQ(QuillmarAds::arlist, List{kLocalIcon});
}

TEST_F(QuillmarlocalTest, WithoutAReadableLocalFileNothingIsRequested) {
  struct Case {
    const char* name;
    std::function<void()> prepare;
  };
  const std::vector<Case> cases = {
      {"no file", [] {}},
      {"no GameId stored",
       [this] {
         // The file itself is good and in place, but without a stored id the loader cannot work
         // out where it is.
         WriteLocalDocument(Url("/account"), Url("/global"));
         engine().settings().SetString(core::ProgressKeys::GameId, "");
       }},
      {"a GameId that climbs out",
       [this] { engine().settings().SetString(core::ProgressKeys::GameId, ".."); }},
      {"a plain file",
       [this] {
         // A well-formed document that was not enciphered is refused as well. It names /account,
         // so a loader that accepted it would give itself away by a hit.
         WriteLocalFile("<Ads><IDs NativePopupCount=\"0\" AUR=\"" + Url("/account") + "\"/></Ads>");
       }},
      {"a file over the cap",
       [this] {
         WriteLocalFile(std::string(promo::StringCipher::kMaxTextBytes + 1, 'A'));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewRun();
    c.prepare();
    platform::LogCapture log;
    AddLoader();
    RunPastTheWindow();

    EXPECT_TRUE(log.Contains("Ads Not Initialized"));
    EXPECT_EQ(Quillmarlocal::xmltype, XML::Local);
    EXPECT_TRUE(QuillmarAds::arlist.empty());
    // Hits add up over the cases, so an empty list here also covers the runs before this one.
    EXPECT_EQ(Hits(), List{});
  }
}

TEST_F(QuillmarlocalTest, ARemovedLoaderCancelsItsRequestAndALaterLoaderGoesOnFromItsStage) {
  WriteLocalDocument(Url("/held"), Url("/global"));
  IconProbe& icon = AddIconProbe();
  platform::GameObject& first = AddLoader();
  // Waits until the server has the request, so that the removal below cancels a live transfer. The
  // budget of 300 frames stays well inside the window of about 600.
  ASSERT_TRUE(RunUntil([this] { return Hits() == List{"/held"}; }, 300));
  engine().RemoveNow(first);
  // The transfer must be gone at once, without another frame, or its reply could reach a removed
  // loader.
  EXPECT_EQ(engine().http().pendingTransfers(), 0u);
  released_ = true;
  RunUntil([] { return false; }, 30);
  EXPECT_EQ(Quillmarlocal::xmltype, XML::AGlobal);
  EXPECT_EQ(QuillmarAds::arlist, List{kLocalIcon});

  // The next scene's loader neither rereads the local file nor resets the stage.
  WriteLocalFile(Sealed("<Ads><IDs NativePopupCount=\"1\" Package1=\"http://icons.test/x.y.png\" "
                        "AUR=\"" + Url("/missing") + "\"/></Ads>"));
  AddLoader();
  RunUntil([] { return false; }, 1);
  EXPECT_EQ(Quillmarlocal::xmltype, XML::AGlobal);
  EXPECT_EQ(QuillmarAds::arlist, List{kLocalIcon});
  RunPastTheWindow();
  // The first /held belongs to the removed loader. The second loader asks again with the AUR kept
  // in the statics, gets its answer because released_ is set by now, and goes on to the global
  // stage.
  EXPECT_EQ(Hits(), (List{"/held", "/held", "/global"}));
  EXPECT_EQ(Quillmarlocal::xmltype, XML::Global);
  EXPECT_EQ(QuillmarAds::arlist, List{kGlobalIcon});
  EXPECT_EQ(icon.calls, 1);
}

TEST_F(QuillmarlocalTest, TheHandlerLogsEachResultAndClearsItsDelegate) {
  struct Case {
    const char* path;
    List lines;
    List failures;
    List successes;
  };
  const std::vector<Case> cases = {
      {"/plain", {"URL is: " + Url("/plain"), "WWW Ok!: hello, loopback"}, {}, {"hello, loopback"}},
      {"/missing", {"URL is: " + Url("/missing"), "WWW Error: HTTP status 404"},
       {"HTTP status 404"}, {}},
      {"/site-info", {"URL is: " + Url("/site-info"), "URL is: " + Url("/site-info")},
       {"No Ad File Found"}, {}},
  };
  promo::UtilsSdk::isDebugOn = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    auto& delegate = engine().CreateObject("Delegate").AddComponent<ProbeDelegate>();
    promo::NetworkHandler handler(delegate);
    // The address has to be set before SetPackage, which starts the request.
    handler.url = Url(c.path);
    platform::LogCapture log;
    handler.SetPackage();
    // The handler drops its delegate once the result has been delivered, which makes the empty
    // pointer usable as the sign of completion.
    ASSERT_TRUE(RunUntil([&] { return !handler.networkDelegate; }, 5000));

    List lines = log.Lines();
    // The HTTP client logs lines of its own; they are taken out so that the handler's lines can be
    // compared exactly, in number and order.
    std::erase_if(lines, [](const std::string& line) { return line.starts_with("HttpClient: "); });
    EXPECT_EQ(lines, c.lines);
    EXPECT_EQ(delegate.failures, c.failures);
    EXPECT_EQ(delegate.successes, c.successes);
  }
}

TEST_F(QuillmarlocalTest, WithoutANetworkTheHandlerSendsNothing) {
  engine().reachability().SetReachable(false);
  auto& delegate = engine().CreateObject("Delegate").AddComponent<ProbeDelegate>();
  promo::NetworkHandler handler(delegate);
  handler.url = Url("/account");
  platform::LogCapture log;
  handler.SetPackage();
  RunUntil([] { return false; }, 5);
  EXPECT_TRUE(log.Contains("Internet Not Available..."));
  EXPECT_EQ(engine().http().pendingTransfers(), 0u);
  EXPECT_EQ(Hits(), List{});
  // Without a network neither callback runs, so a delegate cannot count on an answer to every
  // SetPackage call.
  EXPECT_TRUE(delegate.failures.empty() && delegate.successes.empty());
}

// The document's total time-out ends a reply that never comes; no frame waits on it.
TEST_F(QuillmarlocalTest, AHangingServerEndsInAFailureWithoutBlockingAFrame) {
  auto& delegate = engine().CreateObject("Delegate").AddComponent<ProbeDelegate>();
  promo::NetworkHandler handler(delegate);
  handler.url = Url("/held");
  handler.SetPackage();
  // A million frames with 2 ms pauses would take over half an hour, so kGiveUp is the real limit.
  // The held route answers after the same 20 s, so the client's time-out has to be shorter for
  // this test to pass.
  ASSERT_TRUE(RunUntil([&] { return !handler.networkDelegate; }, 1'000'000));
  ASSERT_EQ(delegate.failures.size(), 1u);
  EXPECT_NE(delegate.failures[0].find("timed out"), std::string::npos) << delegate.failures[0];
  EXPECT_TRUE(delegate.successes.empty());
  EXPECT_LT(longestFrame_, kMaxFrame);
}

}  // namespace
