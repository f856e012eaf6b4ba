#include "platform/ui/Canvas.h"

#include <cmath>

#include "platform/base/Screen.h"
#include "platform/scene/World.h"
#include "platform/ui/EventSystem.h"

namespace platform {

bool Canvas::HidesSubtree(const GameObject& object) {
  const Canvas* canvas = object.GetComponentExact<Canvas>();
  return canvas && !canvas->enabled();
}

float Canvas::ScaleFactor() const {
  if (scaleMode == CanvasScaleMode::ConstantPixelSize) {
    return constantScale > 0.0f ? constantScale : 1.0f;
  }
  if (!(referenceResolution.x > 0.0f && referenceResolution.y > 0.0f)) return 1.0f;
  // Blending in log space makes a screen twice as wide and half as high scale
  // by 1 at match 0.5, as it should, where a plain average would not.
  const Screen& screen = Service<Screen>();
  const float widthLog = std::log2(static_cast<float>(screen.width()) / referenceResolution.x);
  const float heightLog = std::log2(static_cast<float>(screen.height()) / referenceResolution.y);
  return std::exp2(Mathf::Lerp(widthLog, heightLog, matchWidthOrHeight));
}

Rect Canvas::LayoutRect() const {
  const Screen& screen = Service<Screen>();
  const float scale = ScaleFactor();
  return {0.0f, 0.0f, static_cast<float>(screen.width()) / scale,
          static_cast<float>(screen.height()) / scale};
}

Canvas* Canvas::RootOf(const GameObject& object) {
  Canvas* root = nullptr;
  for (const Transform* at = &object.transform(); at; at = at->parent()) {
    if (Canvas* canvas = at->gameObject().GetComponent<Canvas>()) root = canvas;
  }
  return root;
}

void Canvas::OnEnable() {
  Service<EventSystem>().AddCanvas(*this);
}

void Canvas::OnDisable() {
  Service<EventSystem>().RemoveCanvas(*this);
}

}  // namespace platform
