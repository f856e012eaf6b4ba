#include <gtest/gtest.h>

#include "game_support/GameStaticsReset.h"

// Every game test binary runs from here, so no test can miss the reset.
int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  testing::UnitTest::GetInstance()->listeners().Append(new testing_support::GameStaticsReset);
  return RUN_ALL_TESTS();
}
