#pragma once

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Canvas.h"

namespace scenes {

/// Keeps the level's interface off the bullet camera's pictures: while a followed shot is
/// filmed (a bullet of the rifle flies, or the action camera is at work) the listed
/// canvases draw nothing and take no taps; they come back with the scope view.
class HiddenWhileFilming : public platform::Cloneable<HiddenWhileFilming> {
 public:
  /// Scene-set: the canvases to hide.
  std::vector<platform::Ref<platform::Canvas>> canvases;

  /// True while the rifle's shot is being filmed.
  static bool Filming();

 private:
  void LateUpdate() override;
  void OnDisable() override;
  void Show(bool shown);

  bool hidden_ = false;
};

}  // namespace scenes
