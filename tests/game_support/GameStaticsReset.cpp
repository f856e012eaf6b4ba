#include "game_support/GameStaticsReset.h"

#include "scenes/GameStatics.h"

namespace testing_support {

void GameStaticsReset::OnTestEnd(const testing::TestInfo&) {
  scenes::ResetGameStatics();
}

}  // namespace testing_support
