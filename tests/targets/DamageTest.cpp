#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ProgressKeys.h"
#include "platform/base/Vector3.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Overlay.h"
#include "scenes/TargetFigurePart.h"
#include "targets/DamageHandler.h"
#include "targets/DamageManager.h"
#include "targets/DeathPositionController.h"
#include "targets/EnemyKilledForEveryPerson.h"
#include "targets/Hit_Body.h"
#include "targets/Hit_Head.h"
#include "targets/TargetRange.h"

namespace {

using platform::GameObject;
using platform::Vector3;
using scenes::FigureKind;
using testing_support::TargetRange;

constexpr float kEpsilon = 1e-4f;

/// The hand-over on a figure of its own, so that every report it hears logs "Active".
targets::EnemyKilledForEveryPerson& AddHandOver(TargetRange& range) {
  auto& handOver =
      range.level.test->CreateObject("Hostage").AddComponent<targets::EnemyKilledForEveryPerson>();
  range.level.test.Frames(1);
  return handOver;
}

TEST(DamageTest, AHitOnAnEnemyDealsItsPartsDamageCountsOnceAndKillsWithThePartsBody) {
  struct Case {
    const char* name;
    bool head;
    float damageMult;  // 0: the receiver's own
    int bulletDamage;
    int hp;
    int deadBody;  // -1: it lives
    int score;     // 10 points x (20 units / 10 + 1) x 5 for the head
    float timeScale;
  };
  const Case cases[] = {
      {"body kill", false, 0.0f, 100, 0, 0, 20, 0.3f},
      {"head kill", true, 0.0f, 40, -20, 2, 100, 0.3f},
      {"scaled body hit", false, 1.5f, 25, 63, -1, 0, 1.0f},  // 37 damage, and not fatal
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TargetRange range(1);  // one kill needed
    AddHandOver(range);
    const scenes::TargetFigurePart figure = range.Figure(FigureKind::Enemy);
    auto& receiver = static_cast<targets::DamageHit<targets::DamageManager>&>(
        c.head ? *figure.figure.headReceiver : *figure.figure.bodyReceiver);
    if (c.damageMult != 0.0f) receiver.DamageMult = c.damageMult;
    c.head ? range.ShootHead(c.bulletDamage) : range.ShootBody(c.bulletDamage);
    range.level.test.Frames(10);

    EXPECT_EQ(figure.handler->hp, c.hp);
    EXPECT_EQ(range.level.objectives().Enemies, 0) << "a hit counts as a kill, fatal or not";
    EXPECT_EQ(range.Lines("Active"), 1) << "the hand-over hears of the hit once";
    EXPECT_EQ(range.score.Score, c.score) << "the points are paid once";
    EXPECT_NEAR(range.timeScale(), c.timeScale, kEpsilon);
    for (int i = 0; i < scenes::TargetFigurePart::kDeadBodies; ++i) {
      EXPECT_EQ(range.level.test->Find("Figure Dead" + std::to_string(i)) != nullptr,
                i == c.deadBody)
          << "dead body " << i;
    }
    EXPECT_EQ(figure.figure.root->activeSelf(), c.deadBody < 0);
  }
}

TEST(DamageTest, OnlyTheFirstEnemyDeathSinceTheHandlersStartedSlowsTime) {
  TargetRange range;  // two kills needed
  range.Figure(FigureKind::Enemy, "Left", -2.0f);
  range.Figure(FigureKind::Enemy, "Right", 2.0f);
  range.ShootBody(100, -2.0f);
  EXPECT_NEAR(range.timeScale(), 0.3f, kEpsilon);
  range.ShootBody(100, 2.0f);
  EXPECT_NEAR(range.timeScale(), 1.0f, kEpsilon) << "the second death keeps the hit's 1";

  range.Figure(FigureKind::Enemy, "Late", 0.0f);
  range.ShootBody(100);
  EXPECT_NEAR(range.timeScale(), 0.3f, kEpsilon) << "a handler that started later re-arms it";
}

TEST(DamageTest, TheDeadBodyTakesThePoseOfTheFigureAndGoesAfterThreeSeconds) {
  TargetRange range;
  const scenes::TargetFigurePart figure = range.Figure(FigureKind::Enemy);
  figure.figure.root->transform().SetEulerAngles({0.0f, 150.0f, 0.0f});
  figure.figure.body->transform().SetLocalPosition({0.1f, 0.8f, 0.0f});
  const Vector3 bodyAt = figure.figure.body->transform().position();
  range.ShootBody(100);

  GameObject* dead = range.level.test->Find("Figure Dead0");
  ASSERT_NE(dead, nullptr);
  EXPECT_TRUE(platform::ApproxEqual(dead->transform().Find("Body")->position(), bodyAt, kEpsilon));
  EXPECT_TRUE(platform::ApproxEqual(dead->transform().Find("Cloth")->localPosition(), {}, kEpsilon))
      << "a part without a namesake keeps the template's pose";
  platform::Ref<GameObject> body = dead;
  platform::Ref<GameObject> root = figure.figure.root;
  range.level.test->time().SetTimeScale(1);
  range.level.test.Frames(70);
  EXPECT_FALSE(root) << "the figure goes 1 s after its death";
  EXPECT_TRUE(body);
  range.level.test.Frames(120);
  EXPECT_FALSE(body);
}

TEST(DamageTest, ThePoseCopyMatchesChildrenByNameAtEveryDepth) {
  TargetRange range;
  platform::Scene& scene = range.level.test->activeScene();
  auto tree = [&](const std::string& root, const std::vector<std::string>& names) {
    GameObject& top = scene.CreateObject(root);
    GameObject* parent = &top;
    for (const std::string& name : names) parent = &scene.CreateObject(name, &parent->transform());
    return &top;
  };
  GameObject* source = tree("Source", {"Hips", "Spine", "Arm"});
  GameObject* destination = tree("Destination", {"Hips", "Chest", "Arm"});
  source->transform().SetPosition({1, 2, 3});
  for (platform::Transform* t = source->transform().GetChild(0); t;
       t = t->childCount() ? t->GetChild(0) : nullptr) {
    t->SetLocalPosition({0, 1, 0});
    t->SetLocalEulerAngles({0, 30, 0});
  }
  targets::DamageHandler::CopyTransformsRecurse(source->transform(), *destination);

  platform::Transform& hips = *destination->transform().Find("Hips");
  EXPECT_TRUE(platform::ApproxEqual(destination->transform().position(), {1, 2, 3}, kEpsilon));
  EXPECT_TRUE(platform::ApproxEqual(hips.position(), {1, 3, 3}, kEpsilon));
  EXPECT_NEAR(hips.eulerAngles().y, 30.0f, 1e-2f);
  platform::Transform& chest = *hips.Find("Chest");
  EXPECT_TRUE(platform::ApproxEqual(chest.localPosition(), {}, kEpsilon))
      << "no namesake: it and what hangs below it keep their pose";
  EXPECT_TRUE(platform::ApproxEqual(chest.Find("Arm")->localPosition(), {}, kEpsilon));
}

TEST(DamageTest, AFatalHitWithoutItsTemplateIsSwappedNextFrameAndPaysOnce) {
  struct Case {
    const char* name;
    int templatesKept;
    bool bodyLeft;
  };
  const Case cases[] = {
      {"one template", 1, true},  // the head's 2 is missing: 0 is drawn
      {"no template", 0, false},  // the figure just goes
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TargetRange range(1);
    AddHandOver(range);
    const scenes::TargetFigurePart figure = range.Figure(FigureKind::Enemy);
    figure.handler->deadbody.resize(c.templatesKept);
    platform::Ref<GameObject> root = figure.figure.root;
    range.ShootHead(40);
    range.level.test.Frames(30);

    EXPECT_EQ(range.level.test->Find("Figure Dead0") != nullptr, c.bodyLeft);
    EXPECT_TRUE(root && !root->activeSelf());
    EXPECT_EQ(range.score.Score, 100) << "the head kill's points, once";
    EXPECT_EQ(range.Lines("Active"), 1);
    range.level.test->time().SetTimeScale(1);
    range.level.test.Frames(70);
    EXPECT_FALSE(root) << "removed 1 s after it went";
  }
}

TEST(DamageTest, ACivilianHitFailsTheLevelAtTimeScaleOneAndCountsNoKill) {
  for (const int damage : {30, 100}) {
    SCOPED_TRACE(damage);
    TargetRange range(1);
    AddHandOver(range);
    const scenes::TargetFigurePart figure = range.Figure(FigureKind::Civilian);
    range.ShootBody(damage);

    EXPECT_EQ(range.Lines("Level Failed call here"), 1);
    EXPECT_TRUE(range.level.Active("failedPanel"));
    EXPECT_EQ(range.level.TextOf("failedText"), "You Killed Civilian");
    EXPECT_NEAR(range.timeScale(), 1.0f, kEpsilon) << "after the dialog's pause";
    EXPECT_EQ(range.level.objectives().Enemies, 1);
    EXPECT_EQ(range.Lines("Active"), 0);
    EXPECT_EQ(figure.handler->hp, 100 - damage);
    EXPECT_EQ(range.level.test->Find("Figure Dead0") != nullptr, damage == 100);
  }
}

TEST(DamageTest, ABoundHeadHitPaysTheHeadShotMoney) {
  TargetRange range;
  const scenes::TargetFigurePart figure = range.Figure(FigureKind::Enemy);
  play::Ui_Dialogs& dialogs = range.level.dialogs();
  static_cast<targets::Hit_Head&>(*figure.figure.headReceiver).onHit.AddListener([&dialogs] {
    dialogs.HeadShotScore();
  });
  static_cast<targets::Hit_Body&>(*figure.figure.bodyReceiver).onHit.AddListener([&dialogs] {
    dialogs.BodyShotScore();
  });
  range.ShootHead(10);
  EXPECT_EQ(range.level.Stored(core::ProgressKeys::Head), 100);
  EXPECT_EQ(range.level.Stored(core::ProgressKeys::Body), 0);
}

TEST(DamageTest, AReceiverWithoutAHandlerStillTakesTheHit) {
  TargetRange range;
  const scenes::TargetFigurePart figure = range.Figure(FigureKind::Enemy);
  range.level.test->RemoveNow(*figure.handler);
  int heard = 0;
  static_cast<targets::Hit_Body&>(*figure.figure.bodyReceiver).onHit.AddListener([&] { ++heard; });
  range.ShootBody(100);
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(range.level.objectives().Enemies, 2);
  EXPECT_TRUE(figure.figure.root->activeSelf());
}

TEST(DamageTest, TheScoreOverlayPaysByDistanceAndShowsTheLastKillForThreeSeconds) {
  struct Case {
    float distance;
    int points;
  };
  const Case cases[] = {
      {600.0f, 1220},    // 10 x 61 x 2
      {500.0f, 510},     // not beyond 500: x 1
      {1000.0f, 2020},   // x 2
      {1500.0f, 7550},   // not beyond 1500: x 5
      {1500.5f, 15100},  // 10 x 151 x 10
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.distance);
    TargetRange range;
    range.score.AddScore(10, c.distance);
    EXPECT_EQ(range.score.Score, c.points);
    EXPECT_FLOAT_EQ(range.score.BestDistance, c.distance);
  }

  TargetRange range;
  range.score.AddScore(10, 600.0f);
  range.score.AddScore(10, 20.0f);
  auto labels = [&] {
    std::vector<std::string> texts;
    for (const platform::OverlayLabel& label : range.level.test->overlay().commands())
      texts.push_back(label.text);
    return texts;
  };
  range.level.test.Frames(1);
  EXPECT_EQ(labels(), (std::vector<std::string>{"SCORE 1250", "BEST 600 M.", "20 M.\n+30"}));
  range.level.test.Frames(185);
  EXPECT_EQ(labels(), (std::vector<std::string>{"SCORE 1250", "BEST 600 M."}));
}

TEST(DamageTest, TheDeadBodyMovesToTheFixedPlaceAndRevealsTheGlass) {
  struct Case {
    const char* name;
    bool glass;
    bool piece;
  };
  const Case cases[] = {{"glass with its piece", true, true},
                        {"glass without a piece", true, false},
                        {"no glass", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TargetRange range;
    platform::Scene& scene = range.level.test->activeScene();
    GameObject& place = scene.CreateObject("DeadManParent");
    place.transform().SetPosition({5, 1, 5});
    platform::MeshRenderer* pane = nullptr;
    GameObject* piece = nullptr;
    if (c.glass) {
      GameObject& glass = scene.CreateObject("GlassBreak");
      pane = &glass.AddComponent<platform::MeshRenderer>();
      pane->SetEnabled(false);
      if (c.piece) {
        piece = &scene.CreateObject("Shards", &glass.transform());
        piece->SetActive(false);
      }
    }
    const scenes::TargetFigurePart figure = range.Figure(FigureKind::Enemy);
    figure.deadBodies[0]->AddComponent<targets::DeathPositionController>();
    figure.deadBodies[0]->transform().SetLocalScale({2, 2, 2});
    range.ShootBody(100);
    range.level.test.Frames(1);

    GameObject* dead = range.level.test->Find("Figure Dead0");
    ASSERT_NE(dead, nullptr);
    EXPECT_EQ(dead->transform().parent(), &place.transform());
    EXPECT_TRUE(platform::ApproxEqual(dead->transform().position(), {5, 1, 5}, kEpsilon));
    EXPECT_TRUE(platform::ApproxEqual(dead->transform().localScale(), {1, 1, 1}, kEpsilon));
    if (pane) {
      EXPECT_TRUE(pane->enabled());
    }
    if (piece) {
      EXPECT_TRUE(piece->activeSelf());
    }
  }
}

}  // namespace
