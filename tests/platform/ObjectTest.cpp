#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/base/LogCapture.h"
#include "support/TestEngine.h"

namespace {

using platform::GameObject;
using platform::Quaternion;
using platform::Ref;
using testing::UnorderedElementsAre;
using testing_support::TestEngine;

class Marker : public platform::Cloneable<Marker> {
 public:
  int value = 0;
  Ref<platform::Transform> muzzle;
  Ref<Marker> partner;
  Ref<GameObject> outside;
};

class Other : public platform::Cloneable<Other> {};

TEST(RefTest, ReadsAbsentOnceRemovedNowAtTheEndOfTheFrameOrAfterADelay) {
  TestEngine test;
  GameObject& now = test->CreateObject("Now");
  GameObject& endOfFrame = test->CreateObject("EndOfFrame");
  GameObject& delayed = test->CreateObject("Delayed");
  Ref<Marker> nowPart = &now.AddComponent<Marker>();
  Ref<GameObject> endRef = &endOfFrame;
  Ref<platform::Transform> delayedTransform = &delayed.transform();

  test->RemoveNow(now);
  EXPECT_FALSE(nowPart);
  EXPECT_EQ(nowPart.Get(), nullptr);

  test->RemoveAtEndOfFrame(endOfFrame);
  EXPECT_TRUE(endRef) << "still there for the rest of the frame";
  test.Frames(1);
  EXPECT_FALSE(endRef);

  test->time().SetTimeScale(0.5f);
  test->RemoveAfter(delayed, 0.5f);
  test.RealSeconds(0.9);
  EXPECT_TRUE(delayedTransform) << "0.5 s of game time takes 1 s at half speed";
  test.RealSeconds(0.2);
  EXPECT_FALSE(delayedTransform);
  EXPECT_EQ(test->Find("Delayed"), nullptr);
}

TEST(RefTest, RemovingAComponentLeavesItsObject) {
  TestEngine test;
  GameObject& object = test->CreateObject("A");
  Ref<Marker> marker = &object.AddComponent<Marker>();
  test->RemoveNow(*marker);
  test.Frames(1);
  EXPECT_FALSE(marker);
  EXPECT_EQ(object.GetComponent<Marker>(), nullptr);
  EXPECT_EQ(test->Find("A"), &object);
}

TEST(TemplateTest, CopyReferencesPointIntoTheCopyAndOutsideOnesStay) {
  TestEngine test;
  GameObject& elsewhere = test->CreateObject("Elsewhere");
  GameObject& rifle = test->activeScene().CreateTemplate("Rifle");
  rifle.SetTag("Gun");
  rifle.SetLayer(8);
  GameObject& muzzle = test->activeScene().CreateObject("Muzzle", &rifle.transform());
  muzzle.transform().SetLocalPosition({0, 0, 1});
  auto& marker = rifle.AddComponent<Marker>();
  marker.value = 7;
  marker.muzzle = &muzzle.transform();
  marker.outside = &elsewhere;
  marker.partner = &muzzle.AddComponent<Marker>();

  GameObject& copy = test->Instantiate(rifle, {10, 0, 0}, Quaternion::Euler(0, 90, 0));
  auto* copied = copy.GetComponent<Marker>();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->value, 7);
  EXPECT_EQ(copy.tag(), "Gun");
  EXPECT_EQ(copy.layer(), 8);
  ASSERT_EQ(copy.transform().childCount(), 1u);
  platform::Transform* copiedMuzzle = copy.transform().GetChild(0);
  EXPECT_EQ(copied->muzzle.Get(), copiedMuzzle);
  EXPECT_EQ(copied->partner.Get(), copiedMuzzle->gameObject().GetComponent<Marker>());
  EXPECT_EQ(copied->outside.Get(), &elsewhere);
  EXPECT_TRUE(platform::ApproxEqual(copiedMuzzle->position(), {11, 0, 0}, 1e-5f))
      << "the child keeps its local place under the turned copy";
  EXPECT_TRUE(copy.activeInHierarchy());
  EXPECT_FALSE(rifle.activeInHierarchy());
}

TEST(LookupTest, FindsActiveObjectsByNameTagAndComponentType) {
  TestEngine test;
  GameObject& first = test->CreateObject("Enemy");
  first.SetTag("Target");
  GameObject& hidden = test->CreateObject("Enemy");
  hidden.SetTag("Target");
  hidden.SetActive(false);
  GameObject& second = test->CreateObject("Runner");
  second.SetTag("Target");
  auto& firstMarker = first.AddComponent<Marker>();
  hidden.AddComponent<Marker>();
  auto& disabled = second.AddComponent<Marker>();
  disabled.SetEnabled(false);

  EXPECT_EQ(test->Find("Enemy"), &first);
  EXPECT_EQ(test->Find("Nobody"), nullptr);
  EXPECT_EQ(test->FindWithTag("Target"), &first);
  EXPECT_THAT(test->FindObjectsWithTag("Target"), UnorderedElementsAre(&first, &second));
  EXPECT_THAT(test->FindObjectsOfType<Marker>(), UnorderedElementsAre(&firstMarker, &disabled))
      << "inactive objects are left out, disabled components are not";
  EXPECT_EQ(test->FindObjectOfType<Other>(), nullptr);

  first.SetActive(false);
  EXPECT_EQ(test->Find("Enemy"), nullptr);
}

TEST(LookupTest, ComponentsInChildrenSkipInactiveUnlessAsked) {
  TestEngine test;
  GameObject& root = test->CreateObject("Root");
  GameObject& body = test->activeScene().CreateObject("Body", &root.transform());
  GameObject& head = test->activeScene().CreateObject("Head", &body.transform());
  auto& bodyMarker = body.AddComponent<Marker>();
  auto& headMarker = head.AddComponent<Marker>();
  EXPECT_EQ(root.GetComponentInChildren<Marker>(), &bodyMarker);
  EXPECT_EQ(head.GetComponentInParent<Marker>(), &headMarker);
  EXPECT_EQ(root.transform().Find("Body"), &body.transform());

  body.SetActive(false);
  EXPECT_EQ(root.GetComponentInChildren<Marker>(), nullptr);
  EXPECT_THAT(root.GetComponentsInChildren<Marker>(true),
              UnorderedElementsAre(&bodyMarker, &headMarker));
}

TEST(ObjectTest, RefusesBadLayersChildIndicesAndParentLoops) {
  TestEngine test;
  GameObject& parent = test->CreateObject("Parent");
  GameObject& child = test->activeScene().CreateObject("Child", &parent.transform());
  platform::LogCapture log;
  parent.SetLayer(32);
  parent.SetLayer(-1);
  EXPECT_EQ(parent.layer(), 0);
  EXPECT_EQ(parent.transform().GetChild(1), nullptr);
  parent.transform().SetParent(&child.transform());
  EXPECT_EQ(parent.transform().parent(), nullptr);
  EXPECT_EQ(log.Lines().size(), 4u);
}

}  // namespace
