#pragma once

#include <string>
#include <vector>

#include "platform/base/Color.h"
#include "platform/scene/Component.h"
#include "platform/ui/RichText.h"
#include "platform/ui/TextAnchor.h"

namespace platform {

/// A label in a RectLayout's rectangle. With richText on, "<size=N>...</size>"
/// tags change the font size of what they enclose. Text never catches the pointer.
class Text : public Cloneable<Text> {
 public:
  // Scene-set fields
  std::string text;
  int fontSize = 14;
  Color color{0.196f, 0.196f, 0.196f};
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool richText = true;

  /// The text in runs of one font size each, for layout and drawing.
  std::vector<TextRun> Runs() const;
  /// The text as shown, without tags.
  std::string PlainText() const;
};

}  // namespace platform
