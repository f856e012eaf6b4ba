#pragma once

#include <memory>

#include "platform/base/Color.h"
#include "platform/scene/Component.h"

namespace platform {

class Sprite;

/// A tinted sprite in a RectLayout's rectangle. With raycastTarget it catches
/// the pointer, so that a panel over a dialog keeps clicks from the buttons below.
class Image : public Cloneable<Image> {
 public:
  // Scene-set fields
  Color color = Color::White();
  /// Null draws a plain rectangle in `color`.
  std::shared_ptr<Sprite> sprite;
  bool raycastTarget = true;
  /// Multiplies `color` when drawn; a button's state sets it.
  Color tint = Color::White();

  /// The share drawn, 0 to 1 from the left: a progress bar.
  float fillAmount() const { return fillAmount_; }
  /// Clamped to 0 to 1; not a number counts as 0.
  void SetFillAmount(float amount) { fillAmount_ = amount > 0.0f ? Mathf::Clamp01(amount) : 0.0f; }

 private:
  float fillAmount_ = 1.0f;
};

}  // namespace platform
