#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/WindowRunner.h"

#include <SDL.h>

#include <cstdlib>
#include <map>

#include "platform/backends/sdl/SdlEvent.h"
#include "platform/base/LogCapture.h"
#include "platform/base/Screen.h"
#include "platform/scene/World.h"
#include "support/GlLeakPause.h"
#include "support/HookProbe.h"
#include "support/TestEngine.h"

namespace {

using app::WindowOptions;
using app::WindowParts;
using app::WindowRunner;
using testing::ElementsAre;

// What a run saw, frame by frame: hooks, and the engine's screen size.
struct RunRecord {
  std::vector<std::string> hooks;
  std::vector<std::pair<int, int>> screenSizes;
  std::vector<double> realTimes;
};

// Acts on the window from inside the game, on the frame (counted from 1) it is told.
class WindowDriver : public platform::Cloneable<WindowDriver> {
 public:
  using Action = std::function<void()>;
  WindowDriver(RunRecord& record, std::map<int, Action> actions)
      : record_(&record), actions_(std::move(actions)) {}
  void Update() override {
    ++frame_;
    record_->screenSizes.emplace_back(Service<platform::Screen>().width(),
                                      Service<platform::Screen>().height());
    record_->realTimes.push_back(world().time().realtimeAsDouble());
    if (auto action = actions_.find(frame_); action != actions_.end()) action->second();
  }

 private:
  RunRecord* record_;
  std::map<int, Action> actions_;
  int frame_ = 0;
};

void PushWindowEvent(std::uint8_t what) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = what;
  event.window.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
  SDL_PushEvent(&event);
}

class WindowRunnerTest : public testing::Test {
 protected:
  WindowRunnerTest() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    options.dataFolder = testing_support::MakeTempFolder();
    options.width = 200;
    options.height = 150;
    options.hidden = true;
    options.frames = 100;
  }
  ~WindowRunnerTest() override { std::filesystem::remove_all(*options.dataFolder); }

  platform::SceneList Scene(std::map<int, WindowDriver::Action> actions = {}) {
    platform::SceneList scenes;
    scenes.Add("Range", [this, actions](platform::Scene& scene) {
      platform::GameObject& object = scene.CreateObject("Probe");
      object.AddComponent<testing_support::HookProbe>(record.hooks, "probe");
      object.AddComponent<WindowDriver>(record, actions);
    });
    return scenes;
  }

  int Run(platform::SceneList scenes, const WindowParts& parts = {}) {
    testing_support::GlLeakPause pause;
    return WindowRunner::Run(options, std::move(scenes), parts);
  }

  int Count(const std::string& hook) const {
    return static_cast<int>(std::count(record.hooks.begin(), record.hooks.end(), hook));
  }

  WindowOptions options;
  RunRecord record;
  platform::LogCapture log;
};

TEST_F(WindowRunnerTest, RunsTheFrameLimitOnTheRealClockThenRunsTheQuitHooks) {
  options.frames = 5;
  ASSERT_EQ(Run(Scene()), 0);
  EXPECT_EQ(Count("probe:Update"), 5);
  EXPECT_EQ(Count("probe:OnApplicationQuit"), 1);
  EXPECT_EQ(record.screenSizes.front(), std::make_pair(200, 150));
  EXPECT_TRUE(log.Contains("Window run ended after 5 frames"))
      << testing::PrintToString(log.Lines());
  EXPECT_EQ(
      std::adjacent_find(record.realTimes.begin(), record.realTimes.end(), std::greater_equal<>()),
      record.realTimes.end())
      << "each frame advances the real clock: " << testing::PrintToString(record.realTimes);
}

TEST_F(WindowRunnerTest, ClosingTheWindowEndsTheRunBeforeTheNextFrameAndQuitsOnce) {
  ASSERT_EQ(Run(Scene({{3, [] { PushWindowEvent(SDL_WINDOWEVENT_CLOSE); }}})), 0);
  EXPECT_EQ(Count("probe:Update"), 3);
  EXPECT_EQ(Count("probe:OnApplicationQuit"), 1);

  record = {};
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  ASSERT_EQ(Run(Scene({{2, [quit]() mutable { SDL_PushEvent(&quit); }}})), 0);
  EXPECT_EQ(Count("probe:Update"), 2);
  EXPECT_EQ(Count("probe:OnApplicationQuit"), 1);
}

TEST_F(WindowRunnerTest, AScreenshotNotWrittenFailsTheRun) {
  options.frames = 3;
  options.screenshot = *options.dataFolder / "no-such-folder" / "shot.png";
  EXPECT_EQ(Run(Scene()), WindowRunner::kNotAsAsked);
  EXPECT_TRUE(log.Contains("Screenshot not written"));
  EXPECT_TRUE(log.Contains("Window run ended after 3 frames")) << "the run itself went to its end";

  // The game quitting before the last frame leaves none to take.
  options.frames = 100;
  options.screenshot = *options.dataFolder / "shot.png";
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  EXPECT_EQ(Run(Scene({{2, [quit]() mutable { SDL_PushEvent(&quit); }}})),
            WindowRunner::kNotAsAsked);
  EXPECT_TRUE(log.Contains("Screenshot not written: the game quit at frame 2"));
  EXPECT_FALSE(std::filesystem::exists(*options.screenshot));
}

TEST_F(WindowRunnerTest, FocusChangesReachTheFocusHookInOrder) {
  options.frames = 4;
  ASSERT_EQ(Run(Scene({{1,
                        [] {
                          PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
                          PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
                        }},
                       {2, [] { PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST); }}})),
            0);
  std::vector<std::string> focus;
  std::copy_if(record.hooks.begin(), record.hooks.end(), std::back_inserter(focus),
               [](const std::string& hook) { return hook.find("Focus") != std::string::npos; });
  EXPECT_THAT(focus, ElementsAre("probe:FocusLost", "probe:Focus", "probe:FocusLost"));
}

TEST_F(WindowRunnerTest, AResizeSetsTheScreenSizeForTheNextFrame) {
  options.frames = 3;
  ASSERT_EQ(Run(Scene({{1, [] { SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), 320, 240); }}})), 0);
  EXPECT_THAT(record.screenSizes, ElementsAre(std::make_pair(200, 150), std::make_pair(320, 240),
                                              std::make_pair(320, 240)));
}

// Counts user events, and what became of it, in a tally that outlives the run.
struct PartsTally {
  int events = 0;
  int presents = 0;
  bool listenerGone = false;
  bool audioStarted = false;
  bool audioStopped = false;
};

class TallyListener : public platform::WindowEventListener {
 public:
  explicit TallyListener(PartsTally& tally) : tally_(tally) {}
  ~TallyListener() override { tally_.listenerGone = true; }
  void OnEvent(const platform::SdlEvent& event) override {
    if (event.sdl.type == SDL_USEREVENT) ++tally_.events;
  }

 private:
  PartsTally& tally_;
};

class TallyPresenter : public platform::Presenter {
 public:
  explicit TallyPresenter(PartsTally& tally) : tally_(tally) {}
  void Present(const platform::PresentFrame&) override { ++tally_.presents; }
  std::optional<platform::Bitmap> Capture(int, int) const override { return std::nullopt; }

 private:
  PartsTally& tally_;
};

TEST_F(WindowRunnerTest, RunsThePartsItIsGivenAndDropsThemAtTheEnd) {
  options.frames = 4;
  PartsTally tally;
  WindowParts parts;
  parts.presenter = [&](platform::Window&) { return std::make_unique<TallyPresenter>(tally); };
  parts.listeners.push_back(
      [&](platform::Window&, platform::Engine&) { return std::make_unique<TallyListener>(tally); });
  parts.listeners.push_back([](platform::Window&, platform::Engine&) { return nullptr; });
  parts.audio = [&](platform::Engine&) {
    tally.audioStarted = true;
    return std::shared_ptr<void>(&tally, [](PartsTally* t) { t->audioStopped = true; });
  };
  SDL_Event user{};
  user.type = SDL_USEREVENT;
  auto pushTwo = [user]() mutable {
    SDL_PushEvent(&user);
    SDL_PushEvent(&user);
  };
  ASSERT_EQ(Run(Scene({{1, pushTwo}}), parts), 0);
  EXPECT_EQ(tally.events, 2);
  EXPECT_EQ(tally.presents, 4);
  EXPECT_TRUE(tally.listenerGone);
  EXPECT_TRUE(tally.audioStarted);
  EXPECT_TRUE(tally.audioStopped);
}

TEST_F(WindowRunnerTest, TheFrameCapSpacesFramesOut) {
  options.frames = 10;
  options.vsync = false;
  options.maxFps = 50;
  ASSERT_EQ(Run(Scene()), 0);
  // Nine whole periods lie between the first frame and the tenth; a sleep is never short.
  double seconds = 0;
  for (const std::string& line : log.Lines()) {
    if (line.starts_with("Window run ended"))
      seconds = std::stod(line.substr(line.rfind(", ") + 2));
  }
  EXPECT_GE(seconds, 9.0 / 50 - 0.005);
}

TEST_F(WindowRunnerTest, RefusesAnUnknownSceneAndReportsAWindowThatCannotOpen) {
  EXPECT_EQ(Run(Scene()), 0);
  options.scene = "Nowhere";
  EXPECT_EQ(Run(Scene()), WindowRunner::kBadStart);
  EXPECT_TRUE(log.Contains("no scene 'Nowhere'; scenes: Range"));

  options.scene.clear();
  setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
  EXPECT_EQ(Run(Scene()), WindowRunner::kNoWindow);
  EXPECT_TRUE(log.Contains("No window: Video could not start"));
  EXPECT_EQ(Count("probe:Awake"), 1) << "only the first run built the scene";
}

}  // namespace
