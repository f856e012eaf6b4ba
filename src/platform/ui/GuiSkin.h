#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/ui/GuiStyle.h"

namespace platform {

/// A named set of overlay styles that a component may carry and pass to the
/// overlay: the label style, plus styles of its own by name.
class GuiSkin {
 public:
  GuiStyle label;

  /// "label" or a name given to SetStyle; an unknown name is logged and gives the label style.
  const GuiStyle& GetStyle(std::string_view name) const;
  void SetStyle(std::string name, GuiStyle style);

 private:
  std::map<std::string, GuiStyle, std::less<>> customStyles_;
};

}  // namespace platform
