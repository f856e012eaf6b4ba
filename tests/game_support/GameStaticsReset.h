#pragma once

#include <gtest/gtest.h>

namespace testing_support {

/// Puts the game's process-wide values back to their defaults after every
/// test, so that each test starts as a fresh run of the app does. After,
/// not before: the first test of a process then sees the values the app
/// starts with, and a death test's child process is left as it started.
class GameStaticsReset : public testing::EmptyTestEventListener {
 public:
  void OnTestEnd(const testing::TestInfo& test) override;
};

}  // namespace testing_support
