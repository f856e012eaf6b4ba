#include "platform/ui/Overlay.h"

#include "platform/base/Log.h"
#include "platform/base/Screen.h"

namespace platform {

void Overlay::Label(Rect rect, std::string_view text, const GuiStyle& style) {
  if (!inPass_) {
    if (!misuseLogged_) Log::Write("Overlay label outside OnGUI ignored: " + std::string(text));
    misuseLogged_ = true;
    return;
  }
  commands_.push_back({rect, std::string(text), style});
}

int Overlay::screenWidth() const {
  return screen_.width();
}

int Overlay::screenHeight() const {
  return screen_.height();
}

void Overlay::BeginFrame(const EngineSide&) {
  commands_.clear();
  inPass_ = true;
  misuseLogged_ = false;
}

}  // namespace platform
