#include "platform/ui/GuiSkin.h"

#include "platform/base/Log.h"

namespace platform {

const GuiStyle& GuiSkin::GetStyle(std::string_view name) const {
  if (name == "label") return label;
  if (auto found = customStyles_.find(name); found != customStyles_.end()) return found->second;
  Log::Write("GUI style '" + std::string(name) + "' not found: using the label style");
  return label;
}

void GuiSkin::SetStyle(std::string name, GuiStyle style) {
  if (name == "label") {
    label = style;
  } else {
    customStyles_[std::move(name)] = style;
  }
}

}  // namespace platform
