#include "play/LevelTimer.h"

#include <gtest/gtest.h>

#include "game_support/LevelFixture.h"
#include "platform/scene/World.h"
#include "play/Ui_Dialogs.h"
#include "play/Ui_Manager.h"

namespace {

using play::LevelTimer;
using testing_support::LevelFixture;

TEST(LevelTimerTest, ShowsWhatIsLeftRoundedUp) {
  const struct {
    float left;
    const char* shown;
  } cases[] = {{90, "1:30"}, {61.2f, "1:02"}, {0.01f, "0:01"}, {0, "0:00"}, {-3, "0:00"}};
  for (const auto& c : cases) EXPECT_EQ(LevelTimer::Format(c.left), c.shown) << c.left;
}

struct TimedLevel {
  explicit TimedLevel(float seconds) {
    auto& label = level.test->CreateObject("TimeLeft").AddComponent<platform::Text>();
    timer = &level.test->CreateObject("Timer").AddComponent<LevelTimer>();
    timer->seconds = seconds;
    timer->label = label;
  }
  LevelFixture level;
  LevelTimer* timer = nullptr;
};

TEST(LevelTimerTest, CountsOnlyWhilePlayingAndEndsTheLevelOnce) {
  TimedLevel run(2);
  run.level.test.Frames(180);
  EXPECT_FLOAT_EQ(run.timer->remaining(), 2) << "the intro is not played time";
  run.level.manager().StartGame();
  run.level.test.Frames(66);
  EXPECT_NEAR(run.timer->remaining(), 0.9f, 0.05f);
  EXPECT_EQ(run.timer->label->text, "0:01");
  run.level.manager().OnTapPause();
  run.level.test.Frames(120);
  EXPECT_NEAR(run.timer->remaining(), 0.9f, 0.05f) << "a pause stops the clock";
  run.level.manager().OnTapResume();
  run.level.test.Frames(60);
  EXPECT_TRUE(run.level.Active("failedPanel"));
  EXPECT_FLOAT_EQ(run.level.test->time().timeScale(), 0);
}

TEST(LevelTimerTest, NoLimitNeverEndsTheLevel) {
  TimedLevel run(0);
  run.level.manager().StartGame();
  run.level.test.Frames(600);
  EXPECT_FALSE(run.level.Active("failedPanel"));
}

}  // namespace
