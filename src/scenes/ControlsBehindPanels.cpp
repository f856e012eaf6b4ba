#include "scenes/ControlsBehindPanels.h"

namespace scenes {

void ControlsBehindPanels::LateUpdate() {
  if (!controls || !controls->activeSelf()) return;
  for (const platform::Ref<platform::GameObject>& panel : panels) {
    if (panel && panel->activeSelf()) {
      controls->SetActive(false);
      return;
    }
  }
}

}  // namespace scenes
