#pragma once

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Image.h"

namespace scenes {

/// Makes the rifle's scope image cover the whole screen at any aspect ratio:
/// the ring, a square as high as its canvas, in the middle, and black bars
/// beside it out past the screen's edges. While the scope shows, the objects
/// in `hiddenWhileZoomed` are switched off, and those it switched off come back
/// when the scope goes: the scene lists its texts and buttons there, leaving
/// out the zoom and fire controls.
class ScopeMask : public platform::Cloneable<ScopeMask> {
 public:
  /// Canvas units each bar reaches beyond the ring: past any screen's edge.
  static constexpr float kBarReach = 100000.0f;

  /// Puts the ring picture of `textureSize` on the scope image, lays it out over
  /// its parent's whole height and adds the bars; the scope object must sit
  /// under a canvas. Returns the mask, for the scene to fill `hiddenWhileZoomed`.
  static ScopeMask& Attach(platform::Image& scope, int textureSize = 1024);

  // Scene-set fields
  std::vector<platform::Ref<platform::GameObject>> hiddenWhileZoomed;

 private:
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

  void FitSquare();

  std::vector<platform::Ref<platform::GameObject>> hidden_;  // switched off by this mask
};

}  // namespace scenes
