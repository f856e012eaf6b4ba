#pragma once

#include "platform/base/Rect.h"
#include "platform/base/Vector2.h"
#include "platform/scene/Component.h"

namespace platform {

class GameObject;

/// How a canvas turns its units into screen pixels.
enum class CanvasScaleMode {
  /// `constantScale` pixels per unit, whatever the screen.
  ConstantPixelSize,
  /// Layout made for `referenceResolution` grows and shrinks with the screen.
  ScaleWithScreenSize,
};

/// The root of a user-interface hierarchy, drawn over the whole screen (a
/// screen-space overlay). Canvases with a higher sorting order are drawn
/// later, on top. A canvas inside another canvas's hierarchy is part of that
/// one: its own sorting and scaling are not used.
class Canvas final : public Cloneable<Canvas> {
 public:
  /// True when the object carries a switched-off canvas: nothing below it is drawn or clicked.
  static bool HidesSubtree(const GameObject& object);

  // Scene-set fields
  int sortingOrder = 0;
  CanvasScaleMode scaleMode = CanvasScaleMode::ConstantPixelSize;
  float constantScale = 1.0f;
  Vector2 referenceResolution{1280.0f, 720.0f};
  /// 0 follows the screen's width, 1 its height, values between blend the two.
  /// The height by default: a landscape game's screens run from 16:9 to wider, and
  /// a layout made for the reference's height then stays whole on every one of them.
  float matchWidthOrHeight = 1.0f;

  /// Screen pixels per canvas unit.
  float ScaleFactor() const;
  /// The whole screen in canvas units, from the bottom-left.
  Rect LayoutRect() const;
  /// The outermost canvas above or on the object, or null.
  static Canvas* RootOf(const GameObject& object);

 private:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace platform
