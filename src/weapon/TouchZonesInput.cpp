#include "weapon/TouchZonesInput.h"

#include "platform/base/Screen.h"
#include "platform/input/Input.h"
#include "platform/scene/World.h"

namespace weapon {

void TouchZonesInput::Update() {
  if (!gunHanddle) return;
  const platform::Screen& screen = Service<platform::Screen>();
  const platform::Vector2 size{static_cast<float>(screen.width()),
                               static_cast<float>(screen.height())};
  bool fired = false;
  for (const platform::Touch& touch : Service<platform::Input>().touches()) {
    const platform::Vector2 at{touch.position.x / size.x, touch.position.y / size.y};
    const bool lifted =
        touch.phase == platform::TouchPhase::Ended || touch.phase == platform::TouchPhase::Canceled;
    if (touch.phase == platform::TouchPhase::Stationary && !fired && fireZone.Contains(at)) {
      // One pull a frame, however many fingers rest on the button.
      fired = true;
      gunHanddle->Shoot();
    }
    if (lifted && zoomZone.Contains(at)) gunHanddle->ZoomToggle();
  }
}

}  // namespace weapon
