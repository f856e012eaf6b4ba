#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/base/LogCapture.h"
#include "platform/render/Camera.h"
#include "support/TestEngine.h"

namespace {

using platform::Camera;
using platform::GameObject;
using platform::Quaternion;
using platform::Rect;
using platform::Vector2;
using platform::Vector3;
using testing::ElementsAre;
using testing_support::TestEngine;

constexpr float kPixel = 1e-2f;

class CameraTest : public testing::Test {
 protected:
  CameraTest() {
    test->screen().SetSize(1280, 720);
    // A pose away from the axes, so that a conversion that ignores it shows.
    GameObject& object = test->CreateObject("View");
    object.transform().SetPositionAndRotation({3, 2, -5}, Quaternion::Euler(-10, 35, 0));
    camera = &object.AddComponent<Camera>();
    camera->SetFieldOfView(90.0f);
  }

  Vector3 InFrontOfCamera(Vector3 cameraSpace) const {
    return camera->transform().TransformPoint(cameraSpace);
  }

  TestEngine test;
  Camera* camera = nullptr;
};

TEST_F(CameraTest, WorldPointsLandWhereTheLensPutsThem) {
  // At 90 degrees a point 45 degrees up sits on the top edge; across, the half-width slope is
  // the aspect, 16/9.
  struct Case {
    Vector3 cameraSpace;
    Vector3 screen;
  } cases[] = {
      {{0, 0, 10}, {640, 360, 10}},     // straight ahead: the centre
      {{0, 10, 10}, {640, 720, 10}},    // 45 degrees up: the top edge
      {{0, -4, 4}, {640, 0, 4}},        // 45 degrees down: the bottom edge
      {{16, 0, 9}, {1280, 360, 9}},     // the right edge
      {{-4, 2.25f, 9}, {480, 450, 9}},  // an eighth of the width left, an eighth up
  };
  for (const Case& c : cases) {
    Vector3 screen = camera->WorldToScreenPoint(InFrontOfCamera(c.cameraSpace));
    EXPECT_TRUE(ApproxEqual(screen, c.screen, kPixel)) << c.cameraSpace << " -> " << screen;
  }
}

TEST_F(CameraTest, ScreenToWorldAndBackIsTheSamePoint) {
  camera->SetFieldOfView(37.0f);
  for (Rect viewport : {Rect{0, 0, 1, 1}, Rect{0.5f, 0.25f, 0.5f, 0.5f}}) {
    camera->SetRect(viewport);
    for (Vector3 screen : {Vector3(640, 360, 1), Vector3(10, 700, 250), Vector3(1200, 40, 0.5f)}) {
      Vector3 world = camera->ScreenToWorldPoint(screen);
      EXPECT_TRUE(ApproxEqual(camera->WorldToScreenPoint(world), screen, kPixel)) << screen;
    }
  }
  camera->SetRect({0, 0, 1, 1});
  Vector3 centre = camera->ScreenToWorldPoint({640, 360, 20});
  EXPECT_TRUE(ApproxEqual(centre, InFrontOfCamera({0, 0, 20}), 1e-3f));
}

TEST_F(CameraTest, AViewportRectShiftsAndNarrowsTheScreen) {
  test->screen().SetSize(1000, 500);
  camera->SetRect({0.5f, 0, 0.5f, 1});
  EXPECT_FLOAT_EQ(camera->aspect(), 1.0f);
  Vector3 screen = camera->WorldToScreenPoint(InFrontOfCamera({0, 0, 5}));
  EXPECT_TRUE(ApproxEqual(screen, {750, 250, 5}, kPixel)) << screen;

  camera->SetRect({-1, 0.5f, 3, 2});
  EXPECT_EQ(camera->rect(), (Rect{0, 0.5f, 1, 0.5f})) << "clipped to the screen";
}

TEST_F(CameraTest, RaysStartOnTheNearPlaneAndPassThroughTheScreenPoint) {
  camera->SetNearClipPlane(0.5f);
  platform::Ray centre = camera->ScreenPointToRay({640, 360});
  Vector3 forward = camera->transform().forward();
  EXPECT_TRUE(ApproxEqual(centre.direction, forward, 1e-5f));
  EXPECT_TRUE(ApproxEqual(centre.origin, camera->transform().position() + forward * 0.5f, 1e-5f));

  platform::Ray corner = camera->ScreenPointToRay({1280, 720});
  EXPECT_NEAR(corner.direction.Magnitude(), 1.0f, 1e-5f);
  Vector3 farCorner = camera->ScreenToWorldPoint({1280, 720, 30});
  float along = Vector3::Dot(farCorner - corner.origin, corner.direction);
  EXPECT_TRUE(ApproxEqual(corner.GetPoint(along), farCorner, 1e-3f));
}

TEST_F(CameraTest, MatricesAgreeWithThePointConversions) {
  camera->SetFieldOfView(50.0f);
  Vector3 world = InFrontOfCamera({1.5f, -0.7f, 12});
  Vector3 local = camera->worldToCameraMatrix().MultiplyPoint(world);
  EXPECT_TRUE(ApproxEqual(local, {1.5f, -0.7f, 12}, 1e-4f));
  EXPECT_TRUE(ApproxEqual(camera->cameraToWorldMatrix().MultiplyPoint(local), world, 1e-4f));

  Vector3 ndc = camera->projectionMatrix().MultiplyPoint(local);
  Vector3 viewport = camera->WorldToViewportPoint(world);
  EXPECT_NEAR(ndc.x, 2 * viewport.x - 1, 1e-5f);
  EXPECT_NEAR(ndc.y, 2 * viewport.y - 1, 1e-5f);
  EXPECT_TRUE(ApproxEqual(camera->ViewportToWorldPoint(viewport), world, 1e-3f));
}

TEST_F(CameraTest, LensSettingsStayUsable) {
  struct Case {
    float asked;
    float kept;
  } cases[] = {{60, 60},
               {0, Camera::kMinFieldOfView},
               {-5, Camera::kMinFieldOfView},
               {179, 179},
               {200, 179}};
  for (const Case& c : cases) {
    camera->SetFieldOfView(c.asked);
    EXPECT_FLOAT_EQ(camera->fieldOfView(), c.kept) << c.asked;
  }
  platform::LogCapture log;
  camera->SetFieldOfView(std::numeric_limits<float>::quiet_NaN());
  EXPECT_FLOAT_EQ(camera->fieldOfView(), 179);
  EXPECT_TRUE(log.Contains("non-finite field of view"));

  camera->SetNearClipPlane(0);
  EXPECT_FLOAT_EQ(camera->nearClipPlane(), Camera::kMinNearClipPlane);
  camera->SetFarClipPlane(-3);  // behind the near plane: the projection must stay finite
  for (float value : camera->projectionMatrix().m) EXPECT_TRUE(std::isfinite(value));
}

TEST_F(CameraTest, CullingMaskSelectsLayers) {
  EXPECT_TRUE(camera->DrawsLayer(0));
  EXPECT_TRUE(camera->DrawsLayer(31)) << "the default mask draws every layer";
  camera->SetCullingMask((1 << 8) | (1 << 31));
  EXPECT_FALSE(camera->DrawsLayer(0));
  EXPECT_TRUE(camera->DrawsLayer(8));
  EXPECT_TRUE(camera->DrawsLayer(31));
  EXPECT_FALSE(camera->DrawsLayer(32));
  EXPECT_FALSE(camera->DrawsLayer(-1));
}

class CameraLookupTest : public testing::Test {
 protected:
  Camera& AddCamera(const char* name, const char* tag, float depth) {
    GameObject& object = test->CreateObject(name);
    object.SetTag(tag);
    Camera& camera = object.AddComponent<Camera>();
    camera.SetDepth(depth);
    return camera;
  }

  TestEngine test;
};

TEST_F(CameraLookupTest, MainIsTheFirstEnabledTaggedCameraOnAnActiveObject) {
  Camera& disabled = AddCamera("Disabled", "MainCamera", 0);
  disabled.SetEnabled(false);
  Camera& hidden = AddCamera("Hidden", "MainCamera", 0);
  hidden.gameObject().SetActive(false);
  AddCamera("Rifle", "Untagged", 1);
  Camera& view = AddCamera("View", "MainCamera", 0);
  Camera& spare = AddCamera("Spare", "MainCamera", 0);

  EXPECT_EQ(Camera::Main(test.engine()), &view);
  view.SetEnabled(false);
  EXPECT_EQ(Camera::Main(test.engine()), &spare);
  spare.gameObject().SetActive(false);
  EXPECT_EQ(Camera::Main(test.engine()), nullptr);
}

TEST_F(CameraLookupTest, AllCamerasAreTheEnabledOnesByDepth) {
  Camera& rifle = AddCamera("Rifle", "Untagged", 1);
  Camera& view = AddCamera("View", "MainCamera", -1);
  Camera& intro = AddCamera("Intro", "Untagged", 0);
  Camera& action = AddCamera("Action", "Untagged", 5);
  action.SetEnabled(false);
  EXPECT_THAT(Camera::AllCameras(test->drawables()), ElementsAre(&view, &intro, &rifle));

  // The action camera takes over: every other camera off, its own on.
  for (Camera* camera : Camera::AllCameras(test->drawables())) camera->SetEnabled(false);
  action.SetEnabled(true);
  EXPECT_THAT(Camera::AllCameras(test->drawables()), ElementsAre(&action));

  rifle.SetEnabled(true);
  view.SetEnabled(true);
  test->RemoveNow(action.gameObject());
  EXPECT_THAT(Camera::AllCameras(test->drawables()), ElementsAre(&view, &rifle));
}

}  // namespace
