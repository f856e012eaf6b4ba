#include "targets/FailLevel.h"

#include "platform/base/Log.h"

namespace targets {

play::Ui_Manager* FailLevel() {
  play::Ui_Manager* manager = play::Ui_Manager::instance.Get();
  if (!manager) {
    platform::Log::Write("no level flow controller: the level cannot fail");
    return nullptr;
  }
  manager->OnFail();
  return manager;
}

}  // namespace targets
