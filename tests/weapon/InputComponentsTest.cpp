#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "HolderRig.h"
#include "platform/engine/Engine.h"
#include "platform/input/Touch.h"
#include "support/TestEngine.h"
#include "weapon/Gun.h"
#include "weapon/NamedControlsInput.h"
#include "weapon/TouchZonesInput.h"

namespace {

using platform::Input;
using testing_support::TestEngine;
using weapon::Gun;
using weapon_test::HolderRig;

class InputComponentsTest : public testing::Test {
 protected:
  InputComponentsTest() : rig(test) {}

  Gun& Rifle() const { return *rig.holder->CurrentGun; }

  TestEngine test;
  HolderRig rig;
};

struct ControlCase {
  const char* name;
  std::function<void(Input&)> feed;
  std::function<bool(const Gun&, const HolderRig&)> happened;
  int zoomStepBefore = 0;
};

class NamedControlsTest : public InputComponentsTest,
                          public testing::WithParamInterface<ControlCase> {};

// Two frames: what is only pressed, not held, acts once.
TEST_P(NamedControlsTest, EachControlCallsTheGunHolder) {
  auto& controls =
      test->activeScene().CreateObject("Controls").AddComponent<weapon::NamedControlsInput>();
  controls.gunHanddle = rig.holder;
  test.RealSeconds(0.5);
  Rifle().IndexZoom = GetParam().zoomStepBefore;
  GetParam().feed(test->input());
  test.Frames(2);
  EXPECT_TRUE(GetParam().happened(Rifle(), rig));
}

INSTANTIATE_TEST_SUITE_P(
    Controls, NamedControlsTest,
    testing::Values(
        ControlCase{"Fire1", [](Input& in) { in.SetButton("Fire1", true); },
                    [](const Gun& gun, const HolderRig&) { return gun.AmmoIn == 0; }},
        ControlCase{"Fire2", [](Input& in) { in.SetButton("Fire2", true); },
                    [](const Gun& gun, const HolderRig&) { return gun.Zooming; }},
        ControlCase{"WheelUp", [](Input& in) { in.AddAxisMotion("Mouse ScrollWheel", 0.1f); },
                    [](const Gun& gun, const HolderRig&) { return gun.IndexZoom == 1; }},
        ControlCase{"WheelDown", [](Input& in) { in.AddAxisMotion("Mouse ScrollWheel", -0.1f); },
                    [](const Gun& gun, const HolderRig&) { return gun.IndexZoom == 1; }, 2},
        ControlCase{
            "R", [](Input& in) { in.SetKey("r", true); },
            [](const Gun& gun, const HolderRig&) { return gun.AmmoIn == 0 && gun.Clip == 0; }},
        ControlCase{"Q", [](Input& in) { in.SetKey("q", true); },
                    [](const Gun&, const HolderRig& r) { return r.holder->GunIndex == 1; }},
        ControlCase{"Z", [](Input& in) { in.SetKey("z", true); },
                    [](const Gun& gun, const HolderRig&) {
                      return gun.Offset == platform::Vector2(0, -1);
                    }},
        ControlCase{
            "X", [](Input& in) { in.SetKey("x", true); },
            [](const Gun& gun, const HolderRig&) { return gun.Offset == platform::Vector2(0, 1); }},
        ControlCase{"C", [](Input& in) { in.SetKey("c", true); },
                    [](const Gun& gun, const HolderRig&) {
                      return gun.Offset == platform::Vector2(-1, 0);
                    }},
        ControlCase{
            "V", [](Input& in) { in.SetKey("v", true); },
            [](const Gun& gun, const HolderRig&) { return gun.Offset == platform::Vector2(1, 0); }},
        ControlCase{"LeftShift", [](Input& in) { in.SetKey("left shift", true); },
                    [](const Gun&, const HolderRig& r) { return r.look->breathTarget == 0.0f; }},
        ControlCase{"Nothing", [](Input&) {},
                    [](const Gun& gun, const HolderRig& r) {
                      return r.look->breathTarget == 1.0f && gun.AmmoIn == 1 && !gun.Zooming;
                    }}),
    [](const testing::TestParamInfo<ControlCase>& info) { return std::string(info.param.name); });

TEST_F(InputComponentsTest, TouchZonesFireOnARestingFingerAndZoomOnALiftedOne) {
  auto& touches = test->activeScene().CreateObject("Touch").AddComponent<weapon::TouchZonesInput>();
  touches.gunHanddle = rig.holder;
  test.RealSeconds(0.5);
  const platform::Screen& screen = test->screen();
  const auto at = [&](platform::Rect zone) {
    return platform::Vector2((zone.x + zone.width / 2) * screen.width(),
                             (zone.y + zone.height / 2) * screen.height());
  };
  Input& input = test->input();

  input.SetTouches({{1, at(touches.fireZone), {}, platform::TouchPhase::Began}});
  test.Frames(1);
  EXPECT_EQ(Rifle().AmmoIn, 1) << "a finger that just landed";
  test.Frames(1);  // the finger rests
  EXPECT_EQ(Rifle().AmmoIn, 0);

  input.SetTouches({{2, at(touches.zoomZone), {}, platform::TouchPhase::Began}});
  test.Frames(2);
  EXPECT_EQ(Rifle().IndexZoom, 0);
  input.SetTouches({{2, at(touches.zoomZone), {}, platform::TouchPhase::Ended}});
  test.Frames(1);
  EXPECT_EQ(Rifle().IndexZoom, 1);
  input.SetTouches({{3, at(touches.fireZone), {}, platform::TouchPhase::Canceled}});
  test.Frames(1);
  EXPECT_EQ(Rifle().IndexZoom, 1) << "lifted outside the zoom zone";
}

}  // namespace
