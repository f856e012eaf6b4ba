#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "SniperProcess.h"
#include "app/Autoplayer.h"
#include "core/GlobalScripts.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/Scene.h"
#include "scenes/GameplayInterfacePart.h"
#include "scenes/LevelIntroPart.h"
#include "scenes/LevelLoopPart.h"
#include "scenes/PlayerRigPart.h"
#include "scenes/RifleControlsPart.h"
#include "scenes/TargetFigurePart.h"
#include "support/SceneLookup.h"
#include "support/TestEngine.h"
#include "targets/Enemy.h"

namespace {

using platform::GameObject;
using platform::Vector3;
using scenes::FigureKind;

constexpr int kGameplayIndex = 1;
// Two gangsters 80 m out with a civilian between them, a metre from each.
constexpr std::array<Vector3, 2> kGangsters{{{-1.0f, 0, 80}, {1.0f, 0, 80}}};
constexpr Vector3 kCivilian{0, 0, 80};

// The figure's receivers pass damage to its own root, not to the level that holds it.
GameObject& Hold(const scenes::TargetFigurePart& part, GameObject& group) {
  GameObject& root = *part.figure.root;
  root.transform().SetParent(&group.transform(), true);
  for (bulletcam::AS_BulletHiter* receiver : {part.figure.headReceiver, part.figure.bodyReceiver}) {
    if (receiver) receiver->RootObject = root;
  }
  return root;
}

// One level on the game's parts: the player's rifle rig in the level loop with its
// interface and a plain intro, the rifle worked by the named controls and the look
// target. The level's figures go into the returned loop's group.
scenes::LevelLoopPart BuildRangeRig(platform::Scene& scene, const std::string& statement) {
  const scenes::PlayerRigPart rig = scenes::BuildPlayerRigPart(scene);
  const std::vector<scenes::LevelPlace> places{{{0, 0, 0}, {0, 0, 0}, {}}};
  const scenes::LevelLoopPart loop = scenes::BuildLevelLoopPart(scene, places, 1, rig.rifle.player);
  const std::vector<std::string> statements{statement};
  scenes::DressGameplayInterface(scene, loop, statements);

  scenes::BuildRifleControlsPart(scene, rig, loop);

  GameObject& intro = *loop.setup->IntroLevels[0];
  const scenes::LevelIntroPart introPart = scenes::BuildLevelIntroPart(scene, intro, 0);
  scenes::AddLevelIntroEdit(intro, introPart, *rig.rifle.view, 1.0f);
  return loop;
}

// A Kill objective on two gangsters with a civilian beside them.
void BuildRange(platform::Scene& scene) {
  const scenes::LevelLoopPart loop =
      BuildRangeRig(scene, "Two gangsters, one civilian between them.");
  GameObject& group = *loop.setup->EnemyinLevels[0];
  levels::Objective kill{levels::ObjectiveTypes::Kill, {}};
  for (std::size_t i = 0; i < kGangsters.size(); ++i) {
    const auto part = scenes::BuildTargetFigurePart(scene, FigureKind::Enemy,
                                                    "Gangster" + std::to_string(i), kGangsters[i]);
    kill.AsociatedObjects.push_back({false, Hold(part, group)});
  }
  Hold(scenes::BuildTargetFigurePart(scene, FigureKind::Civilian, "Civilian", kCivilian), group);
  loop.objectives->AllObjectives.push_back({"Level 0", {kill}});
}

// A Kill objective on one gangster walking from `from` to `to` on level ground, never
// stopping on the way: the bullet takes long enough that aiming at the head misses it.
struct Walk {
  const char* name;
  Vector3 from;
  Vector3 to;
  float speed = 3;  // metres a second
};

void BuildWalkerRange(platform::Scene& scene, const Walk& walk) {
  const scenes::LevelLoopPart loop = BuildRangeRig(scene, "One gangster on the move.");
  GameObject& group = *loop.setup->EnemyinLevels[0];
  const auto part = scenes::BuildTargetFigurePart(scene, FigureKind::Wanderer, "Walker", walk.from);
  GameObject& walker = Hold(part, group);
  auto& wanderer = *walker.GetComponent<targets::Enemy>();
  wanderer.GravityMult = 0;
  wanderer.state = targets::Enemy::kWalk;
  wanderer.targetPosition = walk.to;
  wanderer.timethink = 1'000'000;
  wanderer.Speed = walk.speed;
  levels::Objective kill{levels::ObjectiveTypes::Kill, {{false, walker}}};
  loop.objectives->AllObjectives.push_back({"Level 0", {kill}});
}

platform::SceneList RangeScenes(platform::SceneList::Builder gameplay = &BuildRange) {
  platform::SceneList list;
  list.Add("MainMenu", [](platform::Scene&) {});
  list.Add(std::string(app::Autoplayer::kGameplayScene), std::move(gameplay));
  return list;
}

// The autoplayer playing level 0 of the range as a feeder of the test's engine.
struct PlayedRange {
  explicit PlayedRange(platform::SceneList scenes) : test(std::move(scenes)) {
    core::GlobalScripts::CurrLevelIndex = 0;
    player = std::make_shared<app::Autoplayer>(test.engine(), app::LevelRange{0, 0}, out,
                                               [this] { done = true; });
    test->input().AddFeeder([player = player](platform::Input& input, const platform::Time& time) {
      (*player)(input, time);
    });
  }
  void PlayOut() {
    for (int second = 0; second < 600 && !done; ++second) test.Frames(60);
  }

  testing_support::TestEngine test;
  std::ostringstream out;
  bool done = false;
  std::shared_ptr<app::Autoplayer> player;
};

TEST(AutoplayerTest, LeadsAGangsterWalkingOnAndKillsHimWithTheFirstShots) {
  const Walk walks[] = {
      {"across the view", {-25, 0, 150}, {60, 0, 150}},
      {"away at a slant", {-5, 0, 120}, {40, 0, 220}},
      // The view tracking a runner lags a frame, by more than a head's width far out: the
      // aim is judged by where the view was sent.
      {"running across far out", {-30, 0, 300}, {90, 0, 300}, 8.0f},
  };
  for (const Walk& walk : walks) {
    PlayedRange range(
        RangeScenes([walk](platform::Scene& scene) { BuildWalkerRange(scene, walk); }));
    ASSERT_TRUE(range.test->LoadSceneNow(kGameplayIndex)) << walk.name;
    const platform::Ref<GameObject> walker =
        testing_support::ObjectNamed(range.test.engine(), "Walker");
    ASSERT_TRUE(walker) << walk.name;
    Vector3 fellAt = walk.from;
    for (int frame = 0; frame < 36'000 && !range.done; ++frame) {
      if (walker && walker->activeSelf()) fellAt = walker->transform().position();
      range.test.Frames(1);
    }

    ASSERT_TRUE(range.done) << walk.name << "\n" << range.out.str();
    ASSERT_EQ(range.player->results().size(), 1u) << walk.name;
    const app::Autoplayer::LevelResult& result = range.player->results()[0];
    EXPECT_TRUE(result.cleared) << walk.name << ": " << result.reason;
    // Aimed at where the head is, every shot lands behind him: the first or second must tell.
    EXPECT_LE(result.shots, 2) << walk.name;
    EXPECT_TRUE(!walker || !walker->activeSelf()) << walk.name;
    // Down on the way: a shot that waited for him to stop would not tell.
    EXPECT_GT(Vector3::Distance(fellAt, walk.to), 5.0f) << walk.name;
  }
}

// A Kill objective on one gangster behind a wall that hides him whole.
void BuildWalledRange(platform::Scene& scene) {
  const scenes::LevelLoopPart loop = BuildRangeRig(scene, "One gangster behind a wall.");
  GameObject& group = *loop.setup->EnemyinLevels[0];
  GameObject& hidden =
      Hold(scenes::BuildTargetFigurePart(scene, FigureKind::Enemy, "Hidden", {0, 0, 120}), group);
  GameObject& wall = scene.CreateObject("Wall");
  wall.transform().SetPosition({0, 0, 100});
  wall.AddComponent<platform::BoxCollider>().SetSize({20, 10, 1});
  levels::Objective kill{levels::ObjectiveTypes::Kill, {{false, hidden}}};
  loop.objectives->AllObjectives.push_back({"Level 0", {kill}});
}

TEST(AutoplayerTest, RestartsALevelItCannotWinAndFailsItAfterTheLastAttempt) {
  PlayedRange range(RangeScenes(&BuildWalledRange));
  ASSERT_TRUE(range.test->LoadSceneNow(kGameplayIndex));
  range.PlayOut();

  ASSERT_TRUE(range.done) << range.out.str();
  ASSERT_EQ(range.player->results().size(), 1u);
  const app::Autoplayer::LevelResult& result = range.player->results()[0];
  EXPECT_FALSE(result.cleared);
  EXPECT_EQ(result.attempts, app::Autoplayer::kAttempts);
  EXPECT_THAT(result.reason, testing::HasSubstr("no clear shot at Hidden"));
  EXPECT_EQ(result.shots, 0) << "never through the wall";
  EXPECT_EQ(range.player->exitCode(), 1);
}

TEST(AutoplayerTest, ClearsTwoGangstersWithoutTouchingTheCivilianBesideThem) {
  testing_support::TestEngine test(RangeScenes());
  core::GlobalScripts::CurrLevelIndex = 0;
  std::ostringstream out;
  bool done = false;
  auto player = std::make_shared<app::Autoplayer>(test.engine(), app::LevelRange{0, 0}, out,
                                                  [&done] { done = true; });
  test->input().AddFeeder(
      [player](platform::Input& input, const platform::Time& time) { (*player)(input, time); });
  ASSERT_TRUE(test->LoadSceneNow(kGameplayIndex));
  // Inactive until play starts.
  const platform::Ref<GameObject> civilian =
      testing_support::ObjectNamed(test.engine(), "Civilian");
  const platform::Ref<GameObject> gangster0 =
      testing_support::ObjectNamed(test.engine(), "Gangster0");
  const platform::Ref<GameObject> gangster1 =
      testing_support::ObjectNamed(test.engine(), "Gangster1");
  for (int second = 0; second < 600 && !done; ++second) test.Frames(60);

  ASSERT_TRUE(done) << out.str();
  ASSERT_EQ(player->results().size(), 1u);
  const app::Autoplayer::LevelResult& result = player->results()[0];
  EXPECT_TRUE(result.cleared) << result.reason;
  EXPECT_EQ(result.head + result.body, 2);
  EXPECT_GE(result.shots, 2);
  EXPECT_EQ(player->exitCode(), 0);
  // A shot figure leaves for its dead body.
  for (const auto& gangster : {gangster0, gangster1}) {
    EXPECT_TRUE(!gangster || !gangster->activeSelf());
  }
  ASSERT_TRUE(civilian);
  EXPECT_TRUE(civilian->activeSelf());
  EXPECT_THAT(out.str(), testing::MatchesRegex(
                             "level 0: cleared, [0-9]+ shots, [0-9] head, [0-9] body, [0-9.]+ s, "
                             "cash [0-9]+, attempt 1\ntotal: 1 of 1 levels cleared, .*\n"));
}

TEST(AutoplayerTest, RefusesABadLevelRangeWithExitCodeTwo) {
  const struct {
    const char* range;
    const char* message;
  } cases[] = {{"5-2", "runs backwards"}, {"0-40", "out of range"}, {"x", "not a level range"}};
  for (const auto& each : cases) {
    testing_support::SniperProcess game({"--headless", "--autoplay", "--levels", each.range});
    const auto outcome = game.Wait();
    EXPECT_EQ(outcome.exitCode, 2) << each.range;
    EXPECT_THAT(outcome.err, testing::HasSubstr(each.message)) << each.range;
  }
}

}  // namespace
