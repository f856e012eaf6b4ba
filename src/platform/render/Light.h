#pragma once

#include "platform/base/Color.h"
#include "platform/render/Drawables.h"
#include "platform/scene/Component.h"
#include "platform/scene/NotCopied.h"

namespace platform {

enum class LightType { Directional, Spot, Point };

/// A light source. Directional lights shine along their object's forward axis from
/// infinitely far; spot and point lights reach `range` metres from their object.
/// Switching the component on and off switches the light.
class Light : public Cloneable<Light> {
 public:
  LightType type = LightType::Point;
  Color color = Color::White();
  float intensity = 1.0f;
  /// Metres; spot and point lights only.
  float range = 10.0f;
  /// The full cone angle in degrees; spot lights only.
  float spotAngle = 30.0f;
  /// Casts shadows.
  bool shadows = false;

 private:
  void OnEnable() override;
  void OnDisable() override;

  NotCopied<DrawSlot> slot_;
};

}  // namespace platform
