#pragma once

#include <span>
#include <vector>

#include "platform/base/Color.h"
#include "platform/base/Rect.h"
#include "platform/ui/RichText.h"
#include "platform/ui/TextAnchor.h"
#include "platform/ui/UiDrawList.h"

namespace platform {

class Font;

/// How a block of text is placed and coloured.
struct TextStyle {
  TextAnchor alignment = TextAnchor::UpperLeft;
  Color color = Color::White();
  /// Screen pixels per unit of the runs' sizes (a canvas's scale factor).
  float scale = 1.0f;
};

/// Lays text out in a rectangle: lines end at '\n' and wrap between words at the rectangle's
/// width (a word longer than the width stands alone and overflows), each line as tall as its
/// largest run, the block placed by one of the nine anchors.
class TextLayout {
 public:
  /// Appends one quad per inked glyph. `rect` is in screen pixels from the bottom-left; text
  /// bytes are UTF-8, and bytes that are not show as U+FFFD.
  static void Append(Font& font, std::span<const TextRun> runs, const Rect& rect,
                     const TextStyle& style, std::vector<UiQuad>& quads);
};

}  // namespace platform
