#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Rect.h"
#include "platform/ui/GuiStyle.h"

namespace platform {

struct EngineSide;

class Screen;

/// One label the overlay was asked to draw this frame.
struct OverlayLabel {
  Rect rect;  // pixels from the top-left
  std::string text;
  GuiStyle style;
};

/// The immediate-mode overlay: labels drawn from OnGUI hooks, each frame anew.
/// Its rectangles are in pixels from the top-left corner of the screen, y
/// growing downwards, as immediate-mode overlays measure (the pointer and the
/// canvases measure from the bottom-left).
class Overlay {
 public:
  explicit Overlay(const Screen& screen) : screen_(screen) {}
  Overlay(const Overlay&) = delete;
  Overlay& operator=(const Overlay&) = delete;

  // Drawing, from OnGUI hooks
  /// Records a label for this frame. Outside the OnGUI pass it is logged and ignored.
  void Label(Rect rect, std::string_view text, const GuiStyle& style = {});
  /// The screen's size in pixels.
  int screenWidth() const;
  int screenHeight() const;

  // For the renderer
  /// This frame's labels in call order; they stay until the next frame's pass begins.
  const std::vector<OverlayLabel>& commands() const { return commands_; }

  // The frame
  /// Starts the OnGUI pass: the previous frame's labels go.
  void BeginFrame(const EngineSide&);
  /// Ends the OnGUI pass; the labels stay for drawing.
  void EndFrame(const EngineSide&) { inPass_ = false; }

 private:
  const Screen& screen_;
  std::vector<OverlayLabel> commands_;
  bool inPass_ = false;
  bool misuseLogged_ = false;  // one line per frame at most, not one per call
};

}  // namespace platform
