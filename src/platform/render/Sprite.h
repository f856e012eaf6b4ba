#pragma once

#include <memory>

#include "platform/base/Bounds.h"
#include "platform/base/Rect.h"
#include "platform/base/Vector2.h"
#include "platform/render/Texture.h"

namespace platform {

/// A picture cut from a texture, drawn flat by a SpriteRenderer.
class Sprite {
 public:
  /// Null, with a log line, without a texture, for a rect that leaves the texture or has no
  /// area, or for non-positive pixels per unit.
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect rect,
                                        Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.0f);

  const std::shared_ptr<Texture>& texture() const { return texture_; }
  /// In pixels of the texture, from its lower left.
  Rect rect() const { return rect_; }
  /// The point the sprite is placed by, as fractions of its rect from the lower left.
  Vector2 pivot() const { return pivot_; }
  /// How many texture pixels make one world unit.
  float pixelsPerUnit() const { return pixelsPerUnit_; }
  /// On the XY plane in world units, the pivot at the origin.
  Bounds bounds() const;

 private:
  Sprite(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot, float pixelsPerUnit)
      : texture_(std::move(texture)), rect_(rect), pivot_(pivot), pixelsPerUnit_(pixelsPerUnit) {}

  std::shared_ptr<Texture> texture_;
  Rect rect_;
  Vector2 pivot_;
  float pixelsPerUnit_;
};

}  // namespace platform
