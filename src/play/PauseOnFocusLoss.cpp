#include "play/PauseOnFocusLoss.h"

#include "core/GameStates.h"
#include "platform/input/Input.h"
#include "platform/scene/World.h"
#include "play/Ui_Dialogs.h"
#include "play/Ui_Manager.h"

namespace play {

using core::GameStates;

void PauseOnFocusLoss::Update() {
  platform::Input& input = Service<platform::Input>();
  Ui_Manager* flow = Manager();
  if (flow && input.GetKeyDown(kPauseKey)) {
    if (Running(*flow)) {
      flow->OnTapPause();
    } else if (ShowsPausePanel(*flow)) {
      flow->OnTapResume();
    }
  }
  input.SetCursorLocked(flow && Running(*flow));
}

void PauseOnFocusLoss::OnApplicationFocus(bool hasFocus) {
  Ui_Manager* flow = Manager();
  if (hasFocus || !flow || !Running(*flow)) return;
  flow->OnTapPause();
  // At once: the frame's update may not come while the window is away.
  Service<platform::Input>().SetCursorLocked(false);
}

void PauseOnFocusLoss::OnDisable() {
  Service<platform::Input>().SetCursorLocked(false);
}

Ui_Manager* PauseOnFocusLoss::Manager() const {
  if (Ui_Manager* set = manager.Get()) return set;
  return Ui_Manager::instance.Get();
}

bool PauseOnFocusLoss::Running(const Ui_Manager& flow) {
  // The first level reads as started once its intro ends, before the play button.
  return flow.State == GameStates::Start && flow.GamePlayed;
}

bool PauseOnFocusLoss::ShowsPausePanel(const Ui_Manager& flow) {
  const Ui_Dialogs* dialogs = Ui_Dialogs::instance.Get();
  const platform::GameObject* panel = dialogs ? dialogs->pausedPanel.Get() : nullptr;
  return flow.State == GameStates::Paused && panel && panel->activeInHierarchy();
}

}  // namespace play
