#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>

#include "platform/base/LogCapture.h"
#include "support/TestEngine.h"

namespace {

using platform::ComponentOperations;
using testing_support::TestEngine;

// Remembers the real time at which its operation was called.
class Alarm : public platform::Cloneable<Alarm> {
 public:
  const ComponentOperations& Operations() const override {
    static const ComponentOperations table{ComponentOperations::Op("bulletOn", &Alarm::bulletOn)};
    return table;
  }
  void bulletOn() {
    ++calls;
    firedAtRealTime = world().time().realtimeAsDouble();
  }

  int calls = 0;
  std::optional<double> firedAtRealTime;
};

struct ScaleCase {
  float timeScale;
  double realSecondsUntilDue;  // 0.1 s of game time at this scale
};

class DelayedCallScaleTest : public testing::TestWithParam<ScaleCase> {};

TEST_P(DelayedCallScaleTest, CountsScaledGameTime) {
  TestEngine test;
  auto& alarm = test->CreateObject("Alarm").AddComponent<Alarm>();
  test->time().SetTimeScale(GetParam().timeScale);
  alarm.CallLater("bulletOn", 0.1f);

  const double due = GetParam().realSecondsUntilDue;
  test.RealSeconds(due - 2 * TestEngine::kFrame);
  EXPECT_EQ(alarm.calls, 0) << "fired early";
  test.RealSeconds(3 * TestEngine::kFrame);
  ASSERT_EQ(alarm.calls, 1);
  EXPECT_NEAR(*alarm.firedAtRealTime, due, TestEngine::kFrame);
}

INSTANTIATE_TEST_SUITE_P(Scales, DelayedCallScaleTest,
                         testing::Values(ScaleCase{1.0f, 0.1}, ScaleCase{0.5f, 0.2},
                                         ScaleCase{0.01f, 10.0}));

TEST(DelayedCallTest, NeverFiresWhileTimeStandsStill) {
  TestEngine test;
  auto& alarm = test->CreateObject("Alarm").AddComponent<Alarm>();
  test->time().SetTimeScale(0);
  alarm.CallLater("bulletOn", 0.1f);
  test.RealSeconds(30);
  EXPECT_EQ(alarm.calls, 0);
  EXPECT_TRUE(alarm.IsCallPending("bulletOn"));
}

TEST(DelayedCallTest, FiresOnAnInactiveObject) {
  TestEngine test;
  platform::GameObject& icon = test->CreateObject("Icon");
  auto& alarm = icon.AddComponent<Alarm>();
  alarm.CallLater("bulletOn", 0.5f);
  icon.SetActive(false);
  test.RealSeconds(0.6);
  EXPECT_EQ(alarm.calls, 1);
}

TEST(DelayedCallTest, IsDroppedWithItsComponentOrByCancel) {
  TestEngine test;
  platform::GameObject& object = test->CreateObject("A");
  auto& removed = object.AddComponent<Alarm>();
  auto& cancelled = object.AddComponent<Alarm>();
  auto& kept = object.AddComponent<Alarm>();
  platform::Ref<Alarm> removedRef = &removed;
  for (Alarm* alarm : {&removed, &cancelled, &kept}) alarm->CallLater("bulletOn", 0.1f);
  test->RemoveNow(removed);
  cancelled.CancelCalls("bulletOn");
  test.RealSeconds(0.5);
  EXPECT_FALSE(removedRef);
  EXPECT_EQ(cancelled.calls, 0);
  EXPECT_EQ(kept.calls, 1);
}

TEST(DelayedCallTest, UnknownOperationIsLoggedAndDropped) {
  TestEngine test;
  auto& alarm = test->CreateObject("A").AddComponent<Alarm>();
  platform::LogCapture log;
  alarm.CallLater("bulletOff", 0.1f);
  EXPECT_TRUE(log.Contains("'bulletOff'"));
  EXPECT_EQ(test->delayedCalls().size(), 0u);
  test.RealSeconds(0.2);
  EXPECT_EQ(alarm.calls, 0);
}

TEST(DelayedCallTest, ACallScheduledForNowFromACallWaitsForTheNextFrame) {
  // Rescheduling from inside a call must not spin within one frame.
  class Repeater : public platform::Cloneable<Repeater> {
   public:
    const ComponentOperations& Operations() const override {
      static const ComponentOperations table{ComponentOperations::Op("Tick", &Repeater::Tick)};
      return table;
    }
    void Tick() {
      ++ticks;
      CallLater("Tick", 0);
    }
    int ticks = 0;
  };
  TestEngine test;
  auto& repeater = test->CreateObject("R").AddComponent<Repeater>();
  repeater.CallLater("Tick", 0);
  test.Frames(3);
  EXPECT_EQ(repeater.ticks, 3);
}

}  // namespace
