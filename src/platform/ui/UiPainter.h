#pragma once

namespace platform {

class Canvas;
class FontLibrary;
class GameObject;
class Slider;
struct PresentFrame;
struct Rect;
struct UiDrawList;

/// Turns the user interface into quads each frame: every active root canvas in draw order,
/// its active objects in hierarchy order (an Image as a quad of its colour over its sprite,
/// cut from the left by its fill; a Text as its glyphs), then the overlay's labels. A slider
/// with no Image below it gets a track, a fill and a handle of its own.
class UiPainter {
 public:
  explicit UiPainter(FontLibrary& fonts) : fonts_(fonts) {}

  /// Clears the list and fills it with this frame's user interface.
  void Paint(const PresentFrame& frame, UiDrawList& list);

 private:
  void PaintTree(GameObject& object, const Rect& inherited, float scale, bool isRoot,
                 UiDrawList& list);
  void PaintObject(GameObject& object, const Rect& pixels, float scale, UiDrawList& list);
  void PaintOverlay(const PresentFrame& frame, UiDrawList& list);

  FontLibrary& fonts_;
};

}  // namespace platform
