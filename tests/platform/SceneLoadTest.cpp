#include <gtest/gtest.h>

#include "platform/base/LogCapture.h"
#include "support/TestEngine.h"

namespace {

using platform::ComponentOperations;
using testing_support::TestEngine;

int loadsSeen = 0;  // a process-wide static, as the game's shared values are

class Counter : public platform::Cloneable<Counter> {
 public:
  const ComponentOperations& Operations() const override {
    static const ComponentOperations table{ComponentOperations::Op("Count", &Counter::Count)};
    return table;
  }
  void Awake() override { ++loadsSeen; }
  void Count() { ++counted; }
  static inline int counted = 0;
};

platform::SceneList TwoScenes() {
  platform::SceneList scenes;
  scenes.Add("Menu", [](platform::Scene& scene) {
    scene.CreateObject("MenuCounter").AddComponent<Counter>();
  });
  scenes.Add("My_Game", [](platform::Scene& scene) {
    scene.CreateObject("GameCounter").AddComponent<Counter>();
  });
  return scenes;
}

TEST(SceneLoadTest, BackgroundLoadHoldsAtNinetyPercentUntilAllowed) {
  loadsSeen = 0;
  Counter::counted = 0;
  TestEngine test(TwoScenes());
  ASSERT_TRUE(test->LoadSceneNow(0));
  test->Find("MenuCounter")->GetComponent<Counter>()->CallLater("Count", 1.0f);

  auto load = test->LoadSceneInBackground("My_Game");
  load->SetAllowSceneActivation(false);
  EXPECT_FLOAT_EQ(load->progress(), 0.0f);
  for (int frame = 0; frame < 30; ++frame) {
    test.Frames(1);
    EXPECT_FLOAT_EQ(load->progress(), 0.9f);
    EXPECT_FALSE(load->IsDone());
    EXPECT_EQ(test->activeScene().name(), "Menu");
  }
  EXPECT_EQ(loadsSeen, 1) << "the held scene's objects have not woken";

  load->SetAllowSceneActivation(true);
  test.Frames(1);
  EXPECT_TRUE(load->IsDone());
  EXPECT_FLOAT_EQ(load->progress(), 1.0f);
  EXPECT_EQ(test->activeScene().name(), "My_Game");
  EXPECT_EQ(test->activeScene().buildIndex(), 1);
  EXPECT_EQ(loadsSeen, 2) << "statics keep their values across loads";
  EXPECT_EQ(test->Find("MenuCounter"), nullptr);

  test.RealSeconds(2);
  EXPECT_EQ(Counter::counted, 0) << "the old scene's delayed call went with it";
}

TEST(SceneLoadTest, KeptObjectsSurviveLoadsAndUnknownScenesAreRefused) {
  TestEngine test(TwoScenes());
  ASSERT_TRUE(test->LoadSceneNow(0));
  platform::GameObject& music = test->CreateObject("Music");
  platform::GameObject& note = test->activeScene().CreateObject("Note", &music.transform());
  test->KeepAcrossLoads(note);

  platform::LogCapture log;
  test->LoadScene("Nowhere");
  test->LoadScene(7);
  EXPECT_TRUE(test->LoadSceneInBackground("Nowhere")->failed());
  EXPECT_EQ(log.Lines().size(), 3u);

  test->LoadScene(1);
  test.Frames(1);
  EXPECT_EQ(test->activeScene().name(), "My_Game");
  EXPECT_EQ(test->Find("Music"), &music);
  EXPECT_EQ(test->Find("Note"), &note);
  EXPECT_TRUE(note.activeInHierarchy());
}

TEST(SceneLoadTest, RoutineCanWaitForABackgroundLoad) {
  class Loader : public platform::Cloneable<Loader> {
   public:
    platform::Routine Load() {
      auto load = world().LoadSceneInBackground(1);
      co_await platform::WaitFor(load);
      done = true;  // not reached: the loader's scene is gone once the load is done
    }
    bool done = false;
  };
  TestEngine test(TwoScenes());
  ASSERT_TRUE(test->LoadSceneNow(0));
  platform::Ref<Loader> loader = &test->CreateObject("Loader").AddComponent<Loader>();
  loader->StartRoutine(loader->Load());
  test.Frames(3);
  EXPECT_EQ(test->activeScene().name(), "My_Game");
  EXPECT_FALSE(loader) << "its routine ended with it, never touching freed memory";
}

}  // namespace
