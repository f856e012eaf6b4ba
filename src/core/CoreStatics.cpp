#include "core/CoreStatics.h"

#include "core/GlobalScripts.h"

namespace core {

void ResetStatics() {
  GlobalScripts::CurrLevelIndex = 0;
}

}  // namespace core
