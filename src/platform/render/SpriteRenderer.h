#pragma once

#include <memory>

#include "platform/base/Color.h"
#include "platform/render/Drawables.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "platform/scene/NotCopied.h"

namespace platform {

/// Draws a sprite on its object's XY plane, tinted and optionally mirrored.
class SpriteRenderer : public Cloneable<SpriteRenderer, Renderer> {
 public:
  std::shared_ptr<Sprite> sprite;
  /// Multiplies the sprite's pixels.
  Color color = Color::White();
  /// Mirrors about the pivot.
  bool flipX = false;
  bool flipY = false;

  /// An empty box at the object without a sprite.
  Bounds bounds() const override;

 private:
  void OnEnable() override;
  void OnDisable() override;

  NotCopied<DrawSlot> slot_;
};

}  // namespace platform
