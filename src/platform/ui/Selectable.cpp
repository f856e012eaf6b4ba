#include "platform/ui/Selectable.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"

namespace platform {

Selectable::State Selectable::CurrentState() const {
  if (!IsInteractive()) return State::Disabled;
  const EventSystem& events = Service<EventSystem>();
  if (events.IsPressed(*this)) return State::Pressed;
  if (events.IsHovered(*this)) return State::Highlighted;
  return State::Normal;
}

void Selectable::LateUpdate() {
  switch (CurrentState()) {
    case State::Normal:
      Tint(normalColor);
      break;
    case State::Highlighted:
      Tint(highlightedColor);
      break;
    case State::Pressed:
      Tint(pressedColor);
      break;
    case State::Disabled:
      Tint(disabledColor);
      break;
  }
}

void Selectable::OnDisable() {
  Tint(Color::White());
}

Image* Selectable::Target() const {
  if (Image* image = targetGraphic.Get()) return image;
  return gameObject().GetComponent<Image>();
}

void Selectable::Tint(Color color) const {
  if (Image* image = Target()) image->tint = color;
}

}  // namespace platform
