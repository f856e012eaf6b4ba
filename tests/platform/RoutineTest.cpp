#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/LogCapture.h"
#include "support/TestEngine.h"

namespace {

using platform::Routine;
using testing::ElementsAre;
using testing_support::TestEngine;

// Runs routines handed to it and notes the real time of each step.
class Runner : public platform::Cloneable<Runner> {
 public:
  const platform::ComponentOperations& Operations() const override {
    static const platform::ComponentOperations table{
        platform::ComponentOperations::Op("Wait", &Runner::WaitOneSecond)};
    return table;
  }

  Routine WaitOneSecond() {
    co_await platform::WaitSeconds(1);
    Mark("scaled");
  }
  Routine WaitOneRealSecond() {
    co_await platform::WaitRealSeconds(1);
    Mark("real");
  }
  Routine Forever() {
    for (;;) {
      Mark("tick");
      co_await platform::NextFrame();
    }
  }
  Routine Outer() {
    Mark("outer begins");
    co_await Inner();
    Mark("outer ends");
  }
  Routine Inner() {
    Mark("inner begins");
    co_await platform::NextFrame();
    Mark("inner ends");
  }
  Routine Until(const bool* flag) {
    co_await platform::WaitUntil([flag] { return *flag; });
    Mark("condition");
  }
  Routine AtEndOfFrame() {
    co_await platform::EndOfFrame();
    Mark("end of frame");
  }
  Routine DeactivatesItself() {
    gameObject().SetActive(false);
    Mark("after deactivation");  // the current step finishes
    co_await platform::NextFrame();
    Mark("never");
  }

  void Update() override { Mark("update"); }

  std::vector<std::string> steps;
  std::map<std::string, double> at;  // real time of each step's last run

 private:
  void Mark(std::string step) {
    at[step] = world().time().realtimeAsDouble();
    steps.push_back(std::move(step));
  }
};

class RoutineTest : public testing::Test {
 protected:
  RoutineTest() : runner(test->CreateObject("Runner").AddComponent<Runner>()) {}

  std::vector<std::string> StepsWithoutUpdates() {
    std::vector<std::string> kept;
    for (const std::string& step : runner.steps) {
      if (step != "update") kept.push_back(step);
    }
    runner.steps.clear();
    return kept;
  }

  TestEngine test;
  Runner& runner;
};

TEST_F(RoutineTest, ScaledWaitsStretchAndRealWaitsDoNot) {
  test->time().SetTimeScale(0.25f);
  runner.StartRoutine("Wait");
  runner.StartRoutine(runner.WaitOneRealSecond());
  test.RealSeconds(5.1);
  ASSERT_THAT(StepsWithoutUpdates(), ElementsAre("real", "scaled"));
  EXPECT_NEAR(runner.at["real"], 1.0, TestEngine::kFrame);
  EXPECT_NEAR(runner.at["scaled"], 4.0, TestEngine::kFrame) << "1 s of game time at scale 0.25";
}

TEST_F(RoutineTest, DeactivatingTheObjectStopsItsRoutinesForGood) {
  runner.StartRoutine(runner.Forever());
  test.Frames(2);
  runner.gameObject().SetActive(false);
  runner.gameObject().SetActive(true);
  runner.steps.clear();
  test.Frames(3);
  EXPECT_THAT(runner.steps, ElementsAre("update", "update", "update"));
}

TEST_F(RoutineTest, ARoutineThatDeactivatesItsObjectFinishesOnlyItsCurrentStep) {
  runner.StartRoutine(runner.DeactivatesItself());
  runner.gameObject().SetActive(true);
  test.Frames(3);
  EXPECT_THAT(StepsWithoutUpdates(), ElementsAre("after deactivation"));
}

TEST_F(RoutineTest, StopAllStopsEveryRoutineOfTheComponent) {
  runner.StartRoutine(runner.Forever());
  const platform::RoutineId waiting = runner.StartRoutine("Wait");
  EXPECT_TRUE(test->routines().IsRunning(waiting));
  runner.StopAllRoutines();
  test.RealSeconds(2);
  EXPECT_THAT(StepsWithoutUpdates(), ElementsAre("tick"));
  EXPECT_FALSE(test->routines().IsRunning(waiting));
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndBeforeTheCallerGoesOn) {
  runner.StartRoutine(runner.Outer());
  EXPECT_THAT(StepsWithoutUpdates(), ElementsAre("outer begins", "inner begins"))
      << "the first step runs at once";
  test.Frames(1);
  EXPECT_THAT(StepsWithoutUpdates(), ElementsAre("inner ends", "outer ends"));
}

TEST_F(RoutineTest, ConditionAndEndOfFrameWaits) {
  bool ready = false;
  runner.StartRoutine(runner.Until(&ready));
  test.Frames(3);
  EXPECT_THAT(StepsWithoutUpdates(), testing::IsEmpty());
  ready = true;
  test.Frames(1);
  EXPECT_THAT(StepsWithoutUpdates(), ElementsAre("condition"));

  test.Frames(1);
  runner.steps.clear();
  runner.StartRoutine(runner.AtEndOfFrame());
  test.Frames(1);
  EXPECT_THAT(runner.steps, ElementsAre("update", "end of frame"));
}

TEST_F(RoutineTest, WaitsForAPendingRequest) {
  struct Request : platform::PendingRequest {
    bool done = false;
    bool IsDone() const override { return done; }
  };
  auto request = std::make_shared<Request>();
  class Waiter : public platform::Cloneable<Waiter> {
   public:
    Routine WaitFor(std::shared_ptr<const platform::PendingRequest> request) {
      co_await platform::WaitFor(std::move(request));
      finished = true;
    }
    bool finished = false;
  };
  auto& waiter = test->CreateObject("W").AddComponent<Waiter>();
  waiter.StartRoutine(waiter.WaitFor(request));
  test.Frames(2);
  EXPECT_FALSE(waiter.finished);
  request->done = true;
  test.Frames(1);
  EXPECT_TRUE(waiter.finished);
}

TEST_F(RoutineTest, CannotStartOnAnInactiveObjectOrByAnUnknownName) {
  platform::LogCapture log;
  EXPECT_EQ(runner.StartRoutine("Sprint"), 0u);
  runner.gameObject().SetActive(false);
  EXPECT_EQ(runner.StartRoutine("Wait"), 0u);
  EXPECT_EQ(log.Lines().size(), 2u);
}

}  // namespace
