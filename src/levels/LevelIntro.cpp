#include "levels/LevelIntro.h"

#include <string>

#include "core/SceneRefs.h"
#include "levels/IntroSteps.h"
#include "platform/base/Log.h"
#include "platform/scene/World.h"

namespace levels {

const platform::ComponentOperations& LevelIntro::Operations() const {
  using Ops = platform::ComponentOperations;
  static const Ops table{
      {Ops::Op("SwitchDummy", &LevelIntro::SwitchDummy), Ops::Op("EndIt", &LevelIntro::EndIt)},
      &Component::Operations()};
  return table;
}

void LevelIntro::OnEnable() {
  index = 0;
  Cdelay = 0;
  CamScript = Cam ? Cam->gameObject().GetComponent<SmoothFollow>() : nullptr;
  if (CamDummies.empty()) {
    platform::Log::Write("LevelIntro on '" + gameObject().name() +
                         "' has no camera dummies: the intro camera stays where it is");
  } else {
    FollowDummy(0);
  }
  core::SetActiveAll(ToEnable, true);
  if (!CamDummies.empty()) ShowDummy(0);
  SetCameraActive(Cam, true);
  index = 1;
  if (CamDummies.size() > 1) ScheduleSwitches();
  CallLater("EndIt", delay);
}

void LevelIntro::ScheduleSwitches() {
  for (const CamDummyDelay& dummy : CamDummies) {
    Cdelay += dummy.delay;
    CallLater("SwitchDummy", Cdelay);
  }
  if (delay < Cdelay) delay = Cdelay + 1;
}

void LevelIntro::SwitchDummy() {
  if (index < 0 || static_cast<std::size_t>(index) >= CamDummies.size()) return;
  FollowDummy(static_cast<std::size_t>(index));
  ShowDummy(static_cast<std::size_t>(index));
  ++index;
}

void LevelIntro::FollowDummy(std::size_t at) {
  const platform::Ref<platform::Transform>& dummy = CamDummies[at].CamDummy;
  if (CamScript) CamScript->target = dummy;
  if (DontRotate && Cam && dummy) Cam->transform().SetRotation(dummy->rotation());
}

void LevelIntro::ShowDummy(std::size_t at) {
  if (const platform::Ref<platform::Transform>& dummy = CamDummies[at].CamDummy)
    dummy->gameObject().SetActive(true);
}

void LevelIntro::EndIt() {
  HideCamDummies(CamDummies);
  SetCameraActive(Cam, false);
  core::SetActiveAll(ToEnable, false);
  HandOverToPlay();
  world().RemoveNow(*this);
}

}  // namespace levels
