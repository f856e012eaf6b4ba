#include "scenes/ConsentScene.h"

#include "platform/device/AppIdentity.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"
#include "promo/GameId.h"
#include "promo/Quillmarlocal.h"
#include "scenes/AdsFacadePart.h"
#include "scenes/ConsentPart.h"
#include "scenes/PromoIconPart.h"

namespace scenes {

void ConsentScene::Build(platform::Scene& scene) {
  const auto& app = scene.world().services().Get<platform::AppIdentity>();
  scene.CreateObject("GameId").AddComponent<promo::GameId>().gameid = app.packageId();
  BuildAdsFacadePart(scene);
  BuildLoadAdIcon(scene.world());
  scene.CreateObject("Quillmarlocal").AddComponent<promo::Quillmarlocal>();
  BuildConsentPart(scene);
}

}  // namespace scenes
