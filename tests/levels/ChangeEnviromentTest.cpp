#include "levels/ChangeEnviroment.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "core/ProgressKeys.h"
#include "levels/Start1.h"
#include "platform/base/Color32.h"
#include "platform/base/LogCapture.h"
#include "platform/base/Quaternion.h"
#include "platform/render/Camera.h"
#include "platform/scene/World.h"
#include "scenes/EnvironmentPart.h"
#include "support/TestEngine.h"

namespace {

using core::ProgressKeys;
using platform::Color32;
using platform::GameObject;
using platform::LogCapture;
using testing_support::TestEngine;

/// A main camera and the four looks. With `skyOnMainCamera` false the looks'
/// sky goes to a second camera and the main camera carries no sky component.
class EnvironmentScene {
 public:
  explicit EnvironmentScene(std::optional<int> stored, bool skyOnMainCamera = true) {
    if (stored) test->settings().SetInt(ProgressKeys::Enviroment, *stored);
    GameObject& main = test->CreateObject("Main Camera");
    main.SetTag("MainCamera");
    main.AddComponent<platform::Camera>();
    GameObject& skyCamera = skyOnMainCamera ? main : test->CreateObject("SkyCamera");
    part = scenes::BuildEnvironmentPart(test->activeScene(), skyCamera);
  }

  levels::ChangeEnviroment& change() { return *part.change; }
  platform::Material& ground() { return *part.materials[2]; }
  std::optional<int> Stored() {
    if (!test->settings().HasKey(ProgressKeys::Enviroment)) return std::nullopt;
    return test->settings().GetInt(ProgressKeys::Enviroment);
  }

  /// Every terrain texture and the ground's normal map are those of look v.
  void ExpectTerrainOf(int v) {
    const levels::Enviroments& look = change().AllEnviroment[v];
    const std::shared_ptr<platform::Texture> expected[] = {look.water, look.stone, look.enviroment,
                                                           look.mountine, look.tree};
    for (std::size_t k = 0; k < part.materials.size(); ++k) {
      EXPECT_EQ(part.materials[k]->mainTexture(), expected[k]) << part.materials[k]->name();
      EXPECT_EQ(part.materials[k]->GetTexture("_DetailAlbedoMap"), expected[k])
          << part.materials[k]->name();
    }
    EXPECT_EQ(ground().GetTexture("_BumpMap"), look.mainnormal);
  }

  TestEngine test;
  scenes::EnvironmentPart part;
};

TEST(ChangeEnviromentTest, StoredVariantIsHeldInRangeAndDressesTheScene) {
  struct Case {
    std::optional<int> stored;
    std::optional<int> storedAfter;  // nullopt: nothing written
    int variant;
    bool rain;
    bool snow;
    Color32 tint;
  };
  const Case cases[] = {
      {std::nullopt, std::nullopt, 0, true, false, {255, 255, 255, 255}},
      {7, 3, 3, false, false, {142, 142, 142, 191}},
      {-2, 0, 0, true, false, {255, 255, 255, 255}},
      {1, 1, 1, false, true, {113, 133, 142, 191}},
      {2, 2, 2, false, false, {163, 160, 160, 191}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "stored " << c.stored.value_or(-99));
    EnvironmentScene scene(c.stored);
    scene.test.Frames(1);
    EXPECT_EQ(scene.Stored(), c.storedAfter);
    EXPECT_EQ(scene.part.rain->activeSelf(), c.rain);
    EXPECT_EQ(scene.part.snow->activeSelf(), c.snow);
    EXPECT_EQ(Color32::From(scene.ground().color()), c.tint);
    EXPECT_EQ(scene.part.sky->material, scene.change().AllEnviroment[c.variant].SkyBox);
    scene.ExpectTerrainOf(c.variant);
  }
}

TEST(ChangeEnviromentTest, SnowWaitsForASkyOnTheMainCameraAlone) {
  struct Case {
    int variant;
    bool skySet;
  };
  for (Case c : {Case{1, false}, Case{2, true}}) {
    SCOPED_TRACE(c.variant);
    EnvironmentScene scene(c.variant, /*skyOnMainCamera=*/false);
    scene.test.Frames(1);
    EXPECT_EQ(scene.part.sky->material != nullptr, c.skySet);
    EXPECT_EQ(scene.part.snow->activeSelf(), c.variant == 1);
    scene.ExpectTerrainOf(c.variant);
  }
}

TEST(ChangeEnviromentTest, AVariantWithoutAnEntryLeavesSkyAndTerrainAsTheyWere) {
  EnvironmentScene scene(1);
  scene.change().AllEnviroment.resize(1);
  LogCapture log;
  scene.test.Frames(1);
  EXPECT_TRUE(log.Contains("AllEnviroment has no entry 1 (1 entries)"));
  EXPECT_TRUE(scene.part.snow->activeSelf()) << "the weather needs no entry";
  EXPECT_EQ(scene.part.sky->material, nullptr);
  for (const auto& material : scene.part.materials) {
    EXPECT_FALSE(material->HasProperty("_MainTex")) << material->name();
  }
  EXPECT_EQ(scene.ground().color(), platform::Color::White()) << "no tint without the look";
}

TEST(Start1Test, PlacesACopyAtTheEnvironmentPointTurnedAsItsObject) {
  TestEngine test;
  GameObject& model = test->activeScene().CreateTemplate("Hills");
  test->activeScene().CreateObject("Ridge", &model.transform());
  GameObject& spot = test->CreateObject("Spot");
  spot.SetActive(false);
  spot.transform().SetEulerAngles({0, 30, 0});
  spot.AddComponent<levels::Start1>().Envirement = model;
  spot.SetActive(true);

  const GameObject* copy = test->Find("Hills");
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, &model);
  EXPECT_LT(platform::Vector3::Distance(copy->transform().position(), levels::Start1::kPlace),
            1e-3f);
  EXPECT_GT(std::abs(platform::Quaternion::Dot(copy->transform().rotation(),
                                                platform::Quaternion::Euler(0, 30, 0))),
            0.9999f);
  EXPECT_NE(test->Find("Ridge"), nullptr) << "children come along";
}

TEST(Start1Test, AnEnvironmentCarryingAStart1IsNotCopied) {
  TestEngine test;
  GameObject& model = test->activeScene().CreateTemplate("Hills");
  GameObject& spot = test->CreateObject("Spot");
  spot.SetActive(false);
  model.AddComponent<levels::Start1>().Envirement = model;
  spot.AddComponent<levels::Start1>().Envirement = model;
  LogCapture log;
  spot.SetActive(true);
  EXPECT_EQ(test->Find("Hills"), nullptr);
  EXPECT_EQ(log.Count("carries a Start1 of its own"), 1);
}

}  // namespace
