#include "levels/ChangeEnviroment.h"

#include <algorithm>
#include <array>

#include "core/EntryAt.h"
#include "core/ProgressKeys.h"
#include "core/SceneRefs.h"
#include "platform/base/Color32.h"
#include "platform/base/Log.h"
#include "platform/device/SettingsStore.h"
#include "platform/render/Camera.h"
#include "platform/render/Skybox.h"
#include "platform/scene/World.h"

namespace levels {

namespace {

using platform::Material;
using platform::Texture;

/// The main texture ("_MainTex") and its detail copy, as each terrain material takes them.
void SetSurface(const std::shared_ptr<Material>& material, const std::shared_ptr<Texture>& texture) {
  if (!material) return;
  material->SetMainTexture(texture);
  material->SetTexture("_DetailAlbedoMap", texture);
}

platform::Skybox* SkyOf(const platform::GameObject* object) {
  return object ? object->GetComponent<platform::Skybox>() : nullptr;
}

/// The ground material's colour in a variant.
platform::Color GroundTint(int variant) {
  static constexpr std::array<platform::Color32, ChangeEnviroment::kLastVariant + 1> kTints{{
      {255, 255, 255, 255}, {113, 133, 142, 191}, {163, 160, 160, 191}, {142, 142, 142, 191}}};
  const int held = std::clamp(variant, ChangeEnviroment::kFirstVariant, ChangeEnviroment::kLastVariant);
  return kTints[static_cast<std::size_t>(held)].ToColor();
}

}  // namespace

void ChangeEnviroment::Start() {
  const int variant = StoredVariant();
  ShowWeather(variant);
  const Enviroments* look = core::EntryAt(AllEnviroment, variant, "AllEnviroment");
  if (!look) return;
  SetSky(variant, *look);
  SetTerrain(variant, *look);
}

int ChangeEnviroment::StoredVariant() const {
  platform::SettingsStore& store = Service<platform::SettingsStore>();
  const int stored = store.GetInt(core::ProgressKeys::Enviroment);
  if (stored < kFirstVariant) store.SetInt(core::ProgressKeys::Enviroment, kFirstVariant);
  if (stored > kLastVariant) store.SetInt(core::ProgressKeys::Enviroment, kLastVariant);
  return std::clamp(stored, kFirstVariant, kLastVariant);
}

void ChangeEnviroment::ShowWeather(int variant) {
  if (variant == 0) core::SetActive(rain, true);
  if (variant == kSnowVariant) core::SetActive(snow, true);
}

void ChangeEnviroment::SetSky(int variant, const Enviroments& look) {
  if (variant == kSnowVariant) {
    const platform::Camera* main = platform::Camera::Main(world());
    if (!SkyOf(main ? &main->gameObject() : nullptr)) return;
  }
  if (platform::Skybox* sky = SkyOf(cameraMain.Get())) {
    sky->material = look.SkyBox;
  } else {
    platform::Log::Write("cameraMain has no sky: the sky stays as it was");
  }
}

void ChangeEnviroment::SetTerrain(int variant, const Enviroments& look) {
  SetSurface(water, look.water);
  SetSurface(stone, look.stone);
  SetSurface(mountain, look.mountine);
  SetSurface(tree, look.tree);
  SetSurface(enviroment, look.enviroment);
  if (!enviroment) return;
  enviroment->SetTexture("_BumpMap", look.mainnormal);
  enviroment->SetColor(GroundTint(variant));
}

}  // namespace levels
