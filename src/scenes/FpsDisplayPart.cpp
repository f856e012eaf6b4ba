#include "scenes/FpsDisplayPart.h"

namespace scenes {

play::fpsDisplay& AddFpsDisplay(platform::Scene& scene) {
  return scene.CreateObject("FpsDisplay").AddComponent<play::fpsDisplay>();
}

}  // namespace scenes
