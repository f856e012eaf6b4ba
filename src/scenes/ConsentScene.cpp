#include "scenes/ConsentScene.h"

#include "platform/device/AppIdentity.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"
#include "promo/GameId.h"
#include "promo/Quillmarlocal.h"
#include "scenes/AdsFacadePart.h"
#include "scenes/ConsentPart.h"

namespace scenes {

void ConsentScene::Build(platform::Scene& scene) {
  const auto& app = scene.world().services().Get<platform::AppIdentity>();
  scene.CreateObject("GameId").AddComponent<promo::GameId>().gameid = app.packageId();
  BuildAdsFacadePart(scene);
  scene.CreateObject("Quillmarlocal").AddComponent<promo::Quillmarlocal>();
  BuildConsentPart(scene);
}

}  // namespace scenes
