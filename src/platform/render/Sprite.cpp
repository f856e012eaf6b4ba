#include "platform/render/Sprite.h"

#include <cmath>

#include "platform/base/Log.h"

namespace platform {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot,
                                       float pixelsPerUnit) {
  if (!texture) {
    Log::Write("Sprite: refused without a texture");
    return nullptr;
  }
  bool inside = rect.x >= 0.0f && rect.y >= 0.0f && rect.width > 0.0f && rect.height > 0.0f &&
                rect.xMax() <= float(texture->width()) && rect.yMax() <= float(texture->height());
  if (!inside) {
    Log::Write("Sprite: refused a rect outside texture '" + texture->name() + "'");
    return nullptr;
  }
  if (!(pixelsPerUnit > 0.0f) || !std::isfinite(pixelsPerUnit)) {
    Log::Write("Sprite: refused pixels per unit that are not positive");
    return nullptr;
  }
  return std::shared_ptr<Sprite>(new Sprite(std::move(texture), rect, pivot, pixelsPerUnit));
}

Bounds Sprite::bounds() const {
  Vector2 size = Vector2(rect_.width, rect_.height) / pixelsPerUnit_;
  Vector3 center((0.5f - pivot_.x) * size.x, (0.5f - pivot_.y) * size.y, 0.0f);
  return {center, Vector3(size.x, size.y, 0.0f) * 0.5f};
}

}  // namespace platform
