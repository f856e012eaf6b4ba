#pragma once

#include <memory>

#include "platform/base/Bitmap.h"
#include "platform/render/Sprite.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace scenes {

/// The pictures behind the menus, drawn in code: the same size gives the same pixels
/// everywhere. The opening scene's image files are written from them (tools/write_images).
class MenuArt {
 public:
  /// The title art: a city skyline at dusk seen through a rifle scope's reticle.
  static platform::Bitmap TitleArt(int width, int height);
  /// A quiet backdrop for panels of text: a dark slate gradient with faint contour lines.
  /// `variant` 0 is cool, 1 a touch greener (the agreed panel).
  static platform::Bitmap QuietBackdrop(int width, int height, int variant);
  /// The menus' backdrop: the title art dimmed under the buttons' column.
  static platform::Bitmap MenuBackdrop(int width, int height);
  /// A gold padlock on a clear ground, `size` pixels square, for what is still locked.
  static platform::Bitmap Padlock(int size);
  /// A sprite of the whole bitmap; null (with a log line) for an empty one.
  static std::shared_ptr<platform::Sprite> SpriteOf(const platform::Bitmap& bitmap);
  /// The menus' backdrop filling `canvas` ("Backdrop"), behind what is added after it; it
  /// takes no presses.
  static platform::GameObject& AddBackdrop(platform::Scene& scene, platform::GameObject& canvas);
};

}  // namespace scenes
