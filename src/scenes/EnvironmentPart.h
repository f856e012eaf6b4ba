#pragma once

#include <array>
#include <memory>

#include "levels/ChangeEnviroment.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Skybox.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace scenes {

/// The gameplay scene's four looks on the object "Enviroment": the five
/// shared terrain materials ("Water", "Stone", "Ground", "Mountain", "Tree"),
/// one entry per look of textures drawn in code and a sky material, and the
/// weather effects "Rain" and "Snow", inactive until a look shows them, that
/// fall over `weatherCentre`. `cameraMain` receives the sky and gets a sky
/// component when it has none. Every pointer is set by BuildEnvironmentPart.
struct EnvironmentPart {
  levels::ChangeEnviroment* change = nullptr;
  platform::GameObject* rain = nullptr;
  platform::GameObject* snow = nullptr;
  platform::Skybox* sky = nullptr;
  /// Water, stone, ground, mountain, tree.
  std::array<std::shared_ptr<platform::Material>, 5> materials;
};

EnvironmentPart BuildEnvironmentPart(platform::Scene& scene, platform::GameObject& cameraMain,
                                     platform::Vector3 weatherCentre = {0, 40, 0});

}  // namespace scenes
