#include "targets/HandOver.h"

#include "core/SceneRefs.h"
#include "platform/base/Log.h"
#include "platform/scene/World.h"
#include "play/Ui_Dialogs.h"
#include "targets/MoveTo.h"

namespace targets {

void HandOver::Start() {
  Register();
  m_Animator = gameObject().GetComponent<platform::Animator>();
}

void HandOver::TakeOver() {
  if (play::Ui_Dialogs* dialogs = play::Ui_Dialogs::instance.Get()) {
    core::SetActive(dialogs->GameControls, false);
  }
  world().time().SetTimeScale(1);
  core::SetActive(Player, false);
  core::SetActive(DummyCam, true);
  platform::Log::Write("Active");
  if (m_Animator) m_Animator->SetBool("Run", false);
  if (MoveTo* walk = gameObject().GetComponent<MoveTo>()) walk->SetEnabled(true);
}

}  // namespace targets
