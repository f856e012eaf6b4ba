#include "play/LevelTimer.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "platform/scene/World.h"
#include "play/Ui_Dialogs.h"
#include "play/Ui_Manager.h"

namespace play {

std::string LevelTimer::Format(float secondsLeft) {
  const int whole = static_cast<int>(std::ceil(std::max(secondsLeft, 0.0f)));
  return fmt::format("{}:{:02}", whole / 60, whole % 60);
}

void LevelTimer::Update() {
  if (seconds <= 0 || expired_) return;
  const Ui_Manager* manager = Ui_Manager::instance.Get();
  if (!manager || manager->State != core::GameStates::Start) return;
  played_ += world().time().deltaTime();
  if (label) label->text = Format(remaining());
  if (remaining() > 0) return;
  expired_ = true;
  if (Ui_Dialogs* dialogs = Ui_Dialogs::instance.Get()) dialogs->Dia_TimesUp();
}

}  // namespace play
