#pragma once

#include "platform/base/Color.h"
#include "platform/ui/TextAnchor.h"

namespace platform {

/// How the immediate-mode overlay draws a label.
struct GuiStyle {
  int fontSize = 14;  // pixels
  TextAnchor alignment = TextAnchor::UpperLeft;
  Color textColor = Color::White();
  /// Parse "<size=N>" tags in the text, as Text does.
  bool richText = false;

  friend bool operator==(const GuiStyle& a, const GuiStyle& b) = default;
};

}  // namespace platform
