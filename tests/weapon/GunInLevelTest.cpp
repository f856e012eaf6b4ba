#include <gtest/gtest.h>

#include "RifleRig.h"
#include "platform/engine/Engine.h"
#include "game_support/LevelFixture.h"

namespace {

using testing_support::LevelFixture;
using weapon_test::RifleRig;

// The rifle and the time manager under the level's controls, as the gameplay
// scene places them: the panels that stop time switch both off.
struct RifleInLevel {
  LevelFixture level{0};
  RifleRig rig{level.test, {}, RifleRig::kWithTimeManager};
  core::TimeManager& timeManager = *rig.timeManager;

  RifleInLevel() {
    platform::Transform& controls = level.Object("GameControls").transform();
    rig.player->transform().SetParent(&controls);
    timeManager.transform().SetParent(&controls);
    level.manager().StartGame();
    rig.RunUntilReady();
  }
  platform::Time& time() { return level.test->time(); }
};

TEST(GunInLevelTest, PauseHoldsASlowShotStillAndItEndsInNormalTimeOnceTheBulletIsGone) {
  RifleInLevel play;
  play.rig.gun->Shoot();
  ASSERT_TRUE(play.rig.gun->bullet);
  play.timeManager.DoSlowotion(0.01f, 400);
  play.level.test.Frames(2);

  play.level.manager().OnTapPause();
  const float pausedAt = play.time().time();
  play.level.test.RealSeconds(3);
  EXPECT_EQ(play.time().timeScale(), 0.0f);
  EXPECT_EQ(play.time().time(), pausedAt);
  EXPECT_TRUE(play.rig.gun->bullet) << "no game time passed, so the bullet still lives";

  // Resume writes 1 alone; while the bullet lives the recovery holds it at its ceiling.
  play.level.manager().OnTapResume();
  play.level.test.Frames(1);
  EXPECT_FLOAT_EQ(play.time().timeScale(), core::TimeManager::kRecoveryCeiling);
  play.level.test->RemoveNow(*play.rig.gun->bullet);
  play.level.test.Frames(1);
  EXPECT_EQ(play.time().timeScale(), 1.0f);
  EXPECT_FLOAT_EQ(play.time().fixedDeltaTime(), 0.02f);
}

TEST(GunInLevelTest, TheSuccessPanelKeepsTimeStoppedWithNoBulletLeft) {
  RifleInLevel play;
  play.level.dialogs().Dia_Success();
  play.level.test.RealSeconds(2);
  EXPECT_EQ(play.time().timeScale(), 0.0f);
}

}  // namespace
