#include "scenes/ScriptedLook.h"

#include "platform/input/Input.h"
#include "platform/scene/World.h"

namespace scenes {

void ScriptedLook::Update() {
  if (!look) return;
  if (const auto& target = Service<platform::Input>().lookTarget()) look->AimAt(*target);
}

}  // namespace scenes
