/*
 * Turns the player's view towards a figure, a wall or the sky and checks what the aim detector
 * makes of it: the colour of the mark, the text of the label and the static follow mode. AimScene
 * builds the rifle, bullet camera and figure parts, and Look moves the player and runs one frame,
 * after which the results can be read. The mark and label keep their last state when the ray meets
 * nothing, so the order of looks within a test matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bulletcam/AS_BulletHiter.h"
#include "bulletcam/camRAy.h"
#include "bulletcam/follow.h"
#include "platform/base/Color.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/BulletCamPart.h"
#include "scenes/FigurePart.h"
#include "scenes/RiflePart.h"
#include "support/TestEngine.h"
#include "weapon/Gun.h"

namespace {

using bulletcam::follow;
using platform::Color;
using platform::GameObject;
using platform::Vector3;
using testing_support::TestEngine;

// Where the player looks from and which way; the figure stands 10 units ahead.
struct Aim {
  float eyeHeight;
  float yaw;
};
constexpr Aim kHead{scenes::FigurePart::kHeadHeight, 0.0f};
constexpr Aim kBody{scenes::FigurePart::kBodyHeight, 0.0f};
constexpr Aim kRight{scenes::FigurePart::kHeadHeight, 90.0f};  // a wall or crate, when built
constexpr Aim kSky{scenes::FigurePart::kHeadHeight, 180.0f};

// The rifle's view with its aim detector, a figure ahead and a mark whose
// start colour is neither green nor red.
struct AimScene {
  // Declared in the order they depend on each other: the bullet camera part is built from the
  // rifle, and the mark and label refer to things inside those two parts.
  TestEngine test;
  scenes::RiflePart rifle;
  scenes::BulletCamPart part;
  scenes::FigurePart figure;
  platform::Image& mark;
  platform::Text& label;

  AimScene()
      : rifle(scenes::BuildRiflePart(test->activeScene())),
        part(scenes::BuildBulletCamPart(test->activeScene(), rifle)),
        figure(scenes::BuildFigurePart(test->activeScene(), "Figure", {0.0f, 0.0f, 10.0f})),
        mark(*rifle.aimMark),
        label(*part.bodyLabel) {
    mark.color = Color::White();
    // The first frame is spent aiming at nothing, so the white mark stays white until a test looks
    // at something.
    Look(kSky);
  }
  GameObject& Box(std::string name, Vector3 at, Vector3 size, int layer = 0) {
    GameObject& box = test->activeScene().CreateObject(std::move(name));
    box.SetLayer(layer);
    box.transform().SetPosition(at);
    box.AddComponent<platform::BoxCollider>().SetSize(size);
    return box;
  }
  // Stands 10 units along x at head height, where a yaw of 90 degrees points; kRight hits it and
  // the other aims do not.
  GameObject& RightWall() {
    return Box("Wall", {10.0f, scenes::FigurePart::kHeadHeight, 0.0f}, {0.2f, 4.0f, 4.0f});
  }
  void Look(Aim aim) {
    rifle.player->transform().SetPosition({0.0f, aim.eyeHeight, 0.0f});
    rifle.player->transform().SetEulerAngles({0.0f, aim.yaw, 0.0f});
    // The detector works during a frame, so the new aim has no effect until one has run.
    test.Frames(1);
  }
  bool LabelShown() const { return label.gameObject().activeSelf(); }
};

TEST(AimDetectorTest, AnUntaggedTargetTurnsTheMarkGreenAndLeavesTheLabel) {
  AimScene scene;
  scene.RightWall().AddComponent<bulletcam::AS_BulletHiter>();
  // Filled in and shown beforehand, so that either a new text or a hidden label would be noticed.
  scene.label.text = "BODY";
  scene.label.gameObject().SetActive(true);
  scene.Look(kRight);
  EXPECT_EQ(scene.mark.color, Color::Green());
  EXPECT_EQ(scene.label.text, "BODY");
  EXPECT_TRUE(scene.LabelShown());
  EXPECT_FALSE(follow::followChk) << "only a head or a body is followed";
}

TEST(AimDetectorTest, TheAimRayPassesThroughItsIgnoredLayers) {
  for (int layer : {0, 4, 26, 29}) {
    SCOPED_TRACE(layer);
    AimScene scene;
    // The pane stands halfway to the figure and covers the line to its head. On layer 0 it stops
    // the ray and counts as an obstacle; on layers 4, 26 and 29 the ray goes on and finds the
    // head.
    scene.Box("Pane", {0.0f, scenes::FigurePart::kHeadHeight, 5.0f}, {4.0f, 4.0f, 0.2f}, layer);
    scene.Look(kHead);
    const bool passes = layer != 0;
    EXPECT_EQ(scene.mark.color, passes ? Color::Green() : Color::Red());
    EXPECT_EQ(scene.label.text, passes ? "HEAD" : "hurdles");
    EXPECT_EQ(scene.LabelShown(), passes);
  }
}

TEST(AimDetectorTest, TheMarkKeepsWhatItLastSawWhenTheAimGoesToTheSky) {
  struct Step {
    Aim aim;
    Color mark;
    std::string text;
    bool shown;
  };
  const Step head{kHead, Color::Green(), "HEAD", true};
  const Step wall{kRight, Color::Red(), "hurdles", false};
  const Step wallThenSky{kSky, Color::Red(), "hurdles", false};
  const Step headThenSky{kSky, Color::Green(), "HEAD", true};
  // One sequence ends on a wall and one on a head before the sky, so a detector that resets to
  // either fixed state fails one of them.
  for (const std::vector<Step>& steps :
       {std::vector<Step>{head, wall, wallThenSky}, std::vector<Step>{head, headThenSky}}) {
    AimScene scene;
    scene.RightWall();
    for (std::size_t i = 0; i < steps.size(); ++i) {
      SCOPED_TRACE(testing::Message() << steps.size() << " steps, step " << i);
      scene.Look(steps[i].aim);
      EXPECT_EQ(scene.mark.color, steps[i].mark);
      EXPECT_EQ(scene.label.text, steps[i].text);
      EXPECT_EQ(scene.LabelShown(), steps[i].shown);
    }
  }
}

// The wall case starts with the mode on and expects it to stay on: an obstacle under the mark does
// not switch it off. A flying bullet blocks the switch but not the label, which still says "HEAD".
TEST(AimDetectorTest, AHeadOrBodyUnderTheMarkSwitchesTheFollowModeOnUnlessABulletFlies) {
  struct Case {
    std::string name;
    Aim aim;
    bool bulletFlying;
    bool followBefore;
    bool followAfter;
    std::string text;
  };
  for (const Case& c : {Case{"a head", kHead, false, false, true, "HEAD"},
                        Case{"a body", kBody, false, false, true, "BODY"},
                        Case{"a head while a bullet flies", kHead, true, false, false, "HEAD"},
                        Case{"a wall", kRight, false, true, true, "hurdles"}}) {
    SCOPED_TRACE(c.name);
    AimScene scene;
    scene.RightWall();
    // The flying bullet is put on the scene's gun, so the case has meaning only if that gun is the
    // shared instance.
    ASSERT_EQ(weapon::Gun::instance.Get(), scene.rifle.gun);
    if (c.bulletFlying) scene.rifle.gun->bullet = scene.test->activeScene().CreateObject("Flying");
    // Set after the scene is built, because building it already ran a frame, and before Look,
    // whose frame is the one under test.
    follow::followChk = c.followBefore;
    scene.Look(c.aim);
    EXPECT_EQ(follow::followChk, c.followAfter);
    EXPECT_EQ(scene.label.text, c.text);
  }
}

}  // namespace
