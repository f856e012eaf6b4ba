#include "levels/LevelIntroEdit.h"

#include "core/SceneRefs.h"
#include "levels/IntroSteps.h"
#include "platform/base/Log.h"

namespace levels {

const platform::ComponentOperations& LevelIntroEdit::Operations() const {
  static const platform::ComponentOperations table{
      {platform::ComponentOperations::Op("EndIt", &LevelIntroEdit::EndIt)},
      &Component::Operations()};
  return table;
}

void LevelIntroEdit::OnEnable() {
  if (MainCam) MainCam->SetCullingMask(After);
  index = 0;
  Cdelay = 0;
  SetCameraActive(MainCam, false);
  core::SetActiveAll(ToEnable, true);
  SetCameraActive(Cam, true);
  CallLater("EndIt", delay);
}

void LevelIntroEdit::EndIt() {
  if (MainCam) MainCam->SetCullingMask(Before);
  SetCameraActive(MainCam, true);
  HideCamDummies(CamDummies);
  SetCameraActive(Cam, false);
  core::SetActiveAll(ToEnable, false);
  platform::Log::Write(" Initiate Play= ");
  HandOverToPlay();
  gameObject().SetActive(false);
}

}  // namespace levels
