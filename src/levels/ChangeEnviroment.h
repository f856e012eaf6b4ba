#pragma once

#include <memory>
#include <vector>

#include "levels/Enviroments.h"
#include "platform/render/Material.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

namespace levels {

/// Dresses the gameplay scene in the stored look when the scene starts: the
/// weather effect, the sky and the textures of the shared terrain materials,
/// which change in place for every object that uses them.
class ChangeEnviroment : public platform::Cloneable<ChangeEnviroment> {
 public:
  static constexpr int kFirstVariant = 0;
  static constexpr int kLastVariant = 3;
  /// The variant whose sky waits for a sky on the main camera.
  static constexpr int kSnowVariant = 1;

  // Scene-set fields, in order
  /// Entry v: the look of variant v.
  std::vector<Enviroments> AllEnviroment;
  platform::Ref<platform::GameObject> snow;
  platform::Ref<platform::GameObject> rain;
  /// Its sky component receives the sky material.
  platform::Ref<platform::GameObject> cameraMain;
  std::shared_ptr<platform::Material> water;
  std::shared_ptr<platform::Material> stone;
  std::shared_ptr<platform::Material> enviroment;
  std::shared_ptr<platform::Material> mountain;
  std::shared_ptr<platform::Material> tree;

 private:
  void Start() override;

  /// The stored variant, brought into range and stored back when it was not.
  int StoredVariant() const;
  void ShowWeather(int variant);
  void SetSky(int variant, const Enviroments& look);
  void SetTerrain(int variant, const Enviroments& look);
};

}  // namespace levels
