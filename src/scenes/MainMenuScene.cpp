#include "scenes/MainMenuScene.h"

#include "platform/device/AppIdentity.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"
#include "scenes/AdsFacadePart.h"
#include "scenes/MainMenuPart.h"

namespace scenes {

void MainMenuScene::Build(platform::Scene& scene) {
  const auto& app = scene.world().services().Get<platform::AppIdentity>();
  BuildAdsFacadePart(scene);
  BuildMainMenuPart(scene, MainMenuSettings::ForApp(app));
}

}  // namespace scenes
