#pragma once

#include <vector>

#include "levels/CamDummyDelay.h"
#include "levels/Game_OBjectives_Handler.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "play/Ui_Manager.h"

namespace levels {

// Steps the two level intros share. A missing scene reference skips its step.

template <class Record>
void HideCamDummies(const std::vector<Record>& dummies) {
  for (const CamDummyDelay& dummy : dummies) {
    if (dummy.CamDummy) dummy.CamDummy->gameObject().SetActive(false);
  }
}

inline void SetCameraActive(const platform::Ref<platform::Camera>& camera, bool active) {
  if (camera) camera->gameObject().SetActive(active);
}

/// The intro is over: the objectives start again from the first and the
/// level flow controller shows the play button.
inline void HandOverToPlay() {
  if (Game_OBjectives_Handler* objectives = Game_OBjectives_Handler::instance.Get())
    objectives->InitObjeiveMech();
  if (play::Ui_Manager* manager = play::Ui_Manager::instance.Get()) manager->StartPlay();
}

}  // namespace levels
