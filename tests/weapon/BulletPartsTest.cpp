#include <gtest/gtest.h>

#include "platform/base/Mathf.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Scene.h"
#include "support/TestEngine.h"
#include "weapon/DestroyBullet.h"
#include "weapon/bulletRotate.h"
#include "weapon/fireOn.h"

namespace {

using platform::GameObject;
using testing_support::TestEngine;

TEST(BulletPartsTest, TheSpinnerTurnsAThousandDegreesAGameSecondAndStopsAtScaleZero) {
  TestEngine test;
  GameObject& model = test->activeScene().CreateObject("BulletModel");
  model.transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
  model.AddComponent<weapon::bulletRotate>();
  test.Frames(1);
  const platform::Vector3 forward = model.transform().forward();
  test->time().SetTimeScale(0.5f);
  test.Frames(6);  // 0.05 s of game time: 50 degrees
  EXPECT_TRUE(ApproxEqual(model.transform().forward(), forward, 1e-5f))
      << "about its own forward axis";
  const float rolled = platform::Mathf::Repeat(model.transform().localEulerAngles().z, 360.0f);
  EXPECT_NEAR(rolled, 50.0f + 1000.0f / 60.0f, 0.01f);
  test->time().SetTimeScale(0.0f);
  test.Frames(10);
  EXPECT_NEAR(platform::Mathf::Repeat(model.transform().localEulerAngles().z, 360.0f), rolled,
              1e-3f);
}

TEST(BulletPartsTest, ABulletRemovesItselfSevenGameSecondsAfterItsFirstFrame) {
  TestEngine test;
  GameObject& bullet = test->activeScene().CreateObject("Bullet");
  bullet.AddComponent<weapon::DestroyBullet>();
  const platform::Ref<GameObject> alive = bullet;
  test->time().SetTimeScale(0.5f);
  test.RealSeconds(13.9);
  EXPECT_TRUE(alive);
  test.RealSeconds(0.2);
  EXPECT_FALSE(alive);
}

TEST(BulletPartsTest, TheSpawnerCopiesItsTemplateWhereItStandsUnrotated) {
  TestEngine test;
  platform::Scene& scene = test->activeScene();
  GameObject& flash = scene.CreateTemplate("Flash");
  flash.transform().SetEulerAngles({30.0f, 0.0f, 0.0f});
  GameObject& muzzle = scene.CreateObject("Muzzle");
  muzzle.transform().SetPosition({1.0f, 2.0f, 3.0f});
  muzzle.transform().SetEulerAngles({0.0f, 45.0f, 0.0f});
  auto& spawner = muzzle.AddComponent<weapon::fireOn>();
  spawner.bullet = flash;
  spawner.CallLater("fire", 0.0f);  // as an animation or scene event calls it
  test.Frames(1);
  const GameObject* copy = nullptr;
  for (const GameObject* object : scene.Objects()) {
    if (object->name() == "Flash" && !object->isTemplate()) copy = object;
  }
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->transform().position(), platform::Vector3(1.0f, 2.0f, 3.0f));
  EXPECT_EQ(copy->transform().rotation(), platform::Quaternion::Identity());
}

}  // namespace
