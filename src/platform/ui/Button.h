#pragma once

#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace platform {

/// A widget that runs its click listeners when pressed and released over it.
class Button : public Cloneable<Button, Selectable> {
 public:
  UiEvent<> onClick;

 private:
  void OnPointerClick() override { onClick.Invoke(); }
};

}  // namespace platform
