#include "platform/ui/Text.h"

namespace platform {

std::vector<TextRun> Text::Runs() const {
  if (richText) return RichText::Parse(text, fontSize);
  if (text.empty()) return {};
  return {{text, RichText::ClampSize(fontSize)}};
}

std::string Text::PlainText() const {
  return richText ? RichText::Strip(text) : text;
}

}  // namespace platform
