#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "armoury/Guns_Selection.h"
#include "core/GlobalScripts.h"
#include "core/ProgressKeys.h"
#include "game_support/LevelFixture.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/base/LogCapture.h"
#include "platform/base/Random.h"
#include "platform/ui/Canvas.h"

namespace {

using core::GlobalScripts;
using core::ProgressKeys;
using play::Ui_Dialogs;
using testing_support::LevelFixture;

// A seed whose first draw over the mission bonus range is `bonus`.
std::optional<std::uint32_t> SeedDrawing(int bonus) {
  for (std::uint32_t seed = 0; seed < 1'000'000; ++seed) {
    platform::Random random(seed);
    if (random.Range(Ui_Dialogs::kMissionBonusMin, Ui_Dialogs::kMissionBonusMax) == bonus) {
      return seed;
    }
  }
  return std::nullopt;
}

struct RewardCase {
  int headShots;
  int bodyShots;
  int bonus;
  const char* head;
  const char* body;
  const char* total;
};

std::ostream& operator<<(std::ostream& out, const RewardCase& c) {
  return out << c.headShots << " head " << c.bodyShots << " body bonus " << c.bonus;
}

class RewardTest : public testing::TestWithParam<RewardCase> {};

TEST_P(RewardTest, PaysTheShotMoneyAndADrawnBonus) {
  const RewardCase& reward = GetParam();
  LevelFixture level(0);
  level.test->settings().SetInt(ProgressKeys::cashin, 100);
  for (int i = 0; i < reward.headShots; ++i) level.dialogs().HeadShotScore();
  for (int i = 0; i < reward.bodyShots; ++i) level.dialogs().BodyShotScore();
  const std::optional<std::uint32_t> seed = SeedDrawing(reward.bonus);
  ASSERT_TRUE(seed);
  level.test->random().Seed(*seed);
  platform::LogCapture log;

  level.dialogs().Dia_Success();
  EXPECT_EQ(level.TextOf("Bodytext"), reward.body);
  EXPECT_EQ(level.TextOf("Headtext"), reward.head);
  EXPECT_EQ(level.TextOf("MissionScore"), std::to_string(reward.bonus));
  EXPECT_EQ(level.TextOf("TotalLevelScore"), reward.total);
  const int total = std::stoi(reward.total);
  EXPECT_EQ(level.dialogs().MissionCount, reward.bonus);
  EXPECT_EQ(level.dialogs().TotalLevelScoreCount, total);
  EXPECT_EQ(level.Stored(ProgressKeys::cashin), 100 + total);
  EXPECT_EQ(level.dialogs().SuccessCount, 100 + total);

  EXPECT_TRUE(level.Active("successPanel"));
  EXPECT_FALSE(level.Active("Enemies0"));
  EXPECT_FALSE(level.Active("PauseBtn"));
  EXPECT_EQ(GlobalScripts::CurrLevelIndex, 1);
  EXPECT_TRUE(log.Contains("current level1"));
  EXPECT_EQ(level.Stored(ProgressKeys::CurrentMission), 1);
  EXPECT_TRUE(Ui_Dialogs::isGameOver);
  EXPECT_EQ(level.test->time().timeScale(), 0.0f);
}

// The first is the worked example; the other two are the ends of the bonus range.
INSTANTIATE_TEST_SUITE_P(Levels, RewardTest,
                         testing::Values(RewardCase{2, 1, 2000, "200", "50", "2250"},
                                         RewardCase{0, 0, 1500, "0", "0", "1500"},
                                         RewardCase{0, 0, 3499, "0", "0", "3499"}));

TEST(Ui_DialogsTest, BalanceAtTheTopOfTheRangeStaysThereInsteadOfWrapping) {
  LevelFixture level(0);
  // The settings file is outside input: a balance near the limit must not turn negative.
  level.test->settings().SetInt(ProgressKeys::cashin,
                                std::numeric_limits<std::int32_t>::max() - 10);
  level.test->settings().SetInt(ProgressKeys::Head, std::numeric_limits<std::int32_t>::max());
  level.dialogs().HeadShotScore();
  EXPECT_EQ(level.Stored(ProgressKeys::Head), std::numeric_limits<std::int32_t>::max());
  level.dialogs().Dia_Success();
  EXPECT_EQ(level.Stored(ProgressKeys::cashin), std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(level.dialogs().TotalLevelScoreCount, std::numeric_limits<std::int32_t>::max());
}

struct TankCase {
  int level;
  int storedTank1;
  int expected;
};

std::ostream& operator<<(std::ostream& out, const TankCase& c) {
  return out << "level " << c.level << " Tank1 " << c.storedTank1;
}

class Tank1Test : public testing::TestWithParam<TankCase> {};

TEST_P(Tank1Test, IsOnlyEverRaisedToOnePastTheNextLevel) {
  LevelFixture level(0);
  GlobalScripts::CurrLevelIndex = GetParam().level;
  level.test->settings().SetInt(ProgressKeys::Tank1, GetParam().storedTank1);
  level.dialogs().Dia_Success();
  EXPECT_EQ(level.Stored(ProgressKeys::Tank1), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Levels, Tank1Test,
                         testing::Values(TankCase{1, 6, 6}, TankCase{5, 6, 7}, TankCase{0, 0, 2}));

TEST(Ui_DialogsTest, HitFeedbackShowsAndOneDelayHidesBoth) {
  LevelFixture level(0);
  level.dialogs().HeadShotScore();
  EXPECT_TRUE(level.Active("hitText"));
  EXPECT_TRUE(level.Active("ScoreText"));
  EXPECT_EQ(level.TextOf("hitText"), "HEAD SHOT");
  EXPECT_EQ(level.TextOf("ScoreText"), "$100");
  EXPECT_EQ(level.Stored(ProgressKeys::Head), 100);

  level.test.RealSeconds(1);
  level.dialogs().BodyShotScore();
  EXPECT_EQ(level.TextOf("hitText"), "BODY SHOT");
  EXPECT_EQ(level.TextOf("ScoreText"), "$50");
  EXPECT_EQ(level.Stored(ProgressKeys::Body), 50);

  // The head shot's delay ends 2.5 s after it and hides the body shot's feedback too.
  level.test.RealSeconds(1.4);
  EXPECT_TRUE(level.Active("hitText"));
  level.test.RealSeconds(0.2);
  EXPECT_FALSE(level.Active("hitText"));
  EXPECT_FALSE(level.Active("ScoreText"));
}

TEST(Ui_DialogsTest, ShotMoneyAndTheGunStartAfreshWithEveryLoad) {
  LevelFixture level(0);
  EXPECT_TRUE(level.Active("Gun0"));
  EXPECT_FALSE(level.Active("Gun1"));
  level.dialogs().HeadShotScore();
  level.dialogs().BodyShotScore();
  armoury::Guns_Selection::g_no = 2;

  level.Reload();
  EXPECT_EQ(level.Stored(ProgressKeys::Head), 0);
  EXPECT_EQ(level.Stored(ProgressKeys::Body), 0);
  for (int gun = 0; gun < 3; ++gun) {
    EXPECT_EQ(level.Active("Gun" + std::to_string(gun)), gun == 2) << gun;
    EXPECT_EQ(level.Active("Dummy" + std::to_string(gun)), gun == 2) << gun;
  }
}

TEST(Ui_DialogsTest, FailurePanelOpensOncePerLevelAndTimesUpAlways) {
  LevelFixture level(0);
  level.manager().StartGame();
  auto* touch = level.Object("MobileControls").GetComponent<platform::Canvas>();

  level.dialogs().Dia_Failed();
  EXPECT_TRUE(level.Active("failedPanel"));
  EXPECT_FALSE(level.Active("Enemies0"));
  EXPECT_FALSE(level.Active("GameControls"));
  EXPECT_FALSE(level.Active("PauseBtn"));
  EXPECT_FALSE(touch->enabled());
  EXPECT_TRUE(level.dialogs().diaCalled);
  EXPECT_EQ(level.test->time().timeScale(), 0.0f);

  // A second report still hides the enemies, and nothing else.
  level.Object("failedPanel").SetActive(false);
  level.Object("Enemies0").SetActive(true);
  level.test->time().SetTimeScale(1);
  level.dialogs().Dia_Failed();
  EXPECT_FALSE(level.Active("failedPanel"));
  EXPECT_FALSE(level.Active("Enemies0"));
  EXPECT_EQ(level.test->time().timeScale(), 1.0f);

  level.test->settings().SetInt(ProgressKeys::InventoryStoredToLoad, 1);
  level.dialogs().Dia_TimesUp();
  EXPECT_TRUE(level.Active("failedPanel"));
  EXPECT_EQ(level.test->time().timeScale(), 0.0f);
  EXPECT_EQ(level.Stored(ProgressKeys::InventoryStoredToLoad), 0);
}

TEST(Ui_DialogsTest, ResumeWithoutAMainCameraSoundResumesSilently) {
  LevelFixture level(0);
  level.manager().OnTapPause();
  level.Object("Main Camera").SetTag("Untagged");
  level.dialogs().Btn_Resume();
  EXPECT_EQ(level.test->time().timeScale(), 1.0f);
  EXPECT_TRUE(level.Active("PauseBtn"));
  EXPECT_TRUE(level.Object("MobileControls").GetComponent<platform::Canvas>()->enabled());
}

std::shared_ptr<const platform::AudioClip> Tone(std::string name) {
  return platform::AudioClip::Create(std::move(name), 1000, 1, std::vector<float>(1000, 0.1f));
}

int Clicks(LevelFixture& level) {
  int clicks = 0;
  for (const platform::VoiceStart& start : level.test->audio().played())
    clicks += start.clip == "Click";
  return clicks;
}

TEST(Ui_DialogsTest, PauseResumeAndNextClickAndSwitchTheirPanels) {
  LevelFixture level(0);
  level.dialogs().buttonSound = Tone("Click");
  auto* touch = level.Object("MobileControls").GetComponent<platform::Canvas>();

  level.dialogs().Dia_Paused();
  level.test.Frames(1);
  EXPECT_EQ(Clicks(level), 1);
  EXPECT_EQ(level.test->time().timeScale(), 0.0f);
  EXPECT_TRUE(level.Active("pausedPanel"));
  EXPECT_FALSE(level.Active("GameControls"));
  EXPECT_FALSE(touch->enabled());

  level.dialogs().Dia_Resume();
  level.test.Frames(1);
  EXPECT_EQ(Clicks(level), 2);
  EXPECT_FALSE(level.Active("pausedPanel"));
  EXPECT_TRUE(level.Active("GameControls"));
  EXPECT_TRUE(level.Active("PauseBtn"));
  EXPECT_TRUE(touch->enabled());

  level.dialogs().Dia_Success();
  level.dialogs().Btn_Next();
  level.test.Frames(1);
  EXPECT_EQ(Clicks(level), 3);
  EXPECT_FALSE(level.Active("successPanel"));
  EXPECT_TRUE(level.Active("PauseBtn"));
  EXPECT_EQ(level.test->time().timeScale(), 1.0f);
}

TEST(Ui_DialogsTest, ResumeRestartsTheMainCameraSoundAndTheInPlaceRestartStopsIt) {
  LevelFixture level(0);
  auto* cameraSound = level.Object("Main Camera").GetComponent<platform::AudioSource>();
  auto* ownSound = level.Object("GameManager").GetComponent<platform::AudioSource>();
  cameraSound->SetClip(Tone("Street"));
  ownSound->SetClip(Tone("Alarm"));
  cameraSound->SetLoop(true);
  ownSound->SetLoop(true);

  level.dialogs().Btn_Resume();
  ownSound->Play();
  EXPECT_TRUE(cameraSound->isPlaying());

  level.dialogs().Dia_Failed();
  level.dialogs().Dia_Restart_Custom();
  EXPECT_FALSE(cameraSound->isPlaying());
  EXPECT_FALSE(ownSound->isPlaying());
  EXPECT_FALSE(level.Active("failedPanel"));
  EXPECT_TRUE(level.Active("PauseBtn"));
  EXPECT_EQ(level.test->time().timeScale(), 1.0f);
}

TEST(Ui_DialogsTest, SceneEventsReachTheShotMoneyAndTheTimeOutByName) {
  LevelFixture level(0);
  level.dialogs().CallLater("HeadShotScore", 0);
  level.dialogs().CallLater("BodyShotScore", 0);
  level.dialogs().CallLater("Dia_TimesUp", 0);
  level.test.Frames(1);
  EXPECT_EQ(level.Stored(ProgressKeys::Head), Ui_Dialogs::kHeadShotCash);
  EXPECT_EQ(level.Stored(ProgressKeys::Body), Ui_Dialogs::kBodyShotCash);
  EXPECT_TRUE(level.Active("failedPanel"));
}

}  // namespace
