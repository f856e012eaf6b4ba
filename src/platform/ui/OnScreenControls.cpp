#include "platform/ui/OnScreenControls.h"

#include <algorithm>
#include <set>

#include "platform/base/Screen.h"
#include "platform/input/Input.h"
#include "platform/scene/World.h"

namespace platform {

OnScreenControls::Role OnScreenControls::RoleAt(Vector2 normalised) const {
  if (fireButton.Contains(normalised)) return Role::Fire;
  if (zoomButton.Contains(normalised)) return Role::Zoom;
  if (stickRegion.Contains(normalised)) return Role::Stick;
  if (lookRegion.Contains(normalised)) return Role::Look;
  return Role::None;
}

void OnScreenControls::Update() {
  Input& input = Service<Input>();
  const Screen& screen = Service<Screen>();
  const auto height = static_cast<float>(screen.height());
  bool fire = false;
  bool zoom = false;
  Vector2 stick;
  std::set<int> present;
  for (const Touch& touch : input.touches()) {
    present.insert(touch.fingerId);
    auto [at, isNew] = fingers_.byId.try_emplace(touch.fingerId);
    Finger& finger = at->second;
    if (isNew) {
      const Vector2 normalised{touch.position.x / static_cast<float>(screen.width()),
                               touch.position.y / height};
      finger = {RoleAt(normalised), touch.position, touch.position};
    }
    if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
      fingers_.byId.erase(at);
      continue;
    }
    Track(finger, touch.position, height, input, stick);
    finger.last = touch.position;
    fire |= finger.role == Role::Fire;
    zoom |= finger.role == Role::Zoom;
  }
  // A source may drop a finger without reporting it lifted.
  std::erase_if(fingers_.byId, [&](const auto& entry) { return !present.contains(entry.first); });
  Feed(input, fire, zoom, stick);
}

void OnScreenControls::Track(const Finger& finger, Vector2 position, float screenHeight,
                             Input& input, Vector2& stick) const {
  if (finger.role == Role::Look) {
    const Vector2 moved = position - finger.last;
    if (moved.x != 0) input.AddAxisMotion("Mouse X", moved.x / screenHeight * lookSensitivity);
    if (moved.y != 0) input.AddAxisMotion("Mouse Y", moved.y / screenHeight * lookSensitivity);
  } else if (finger.role == Role::Stick && stickRadius > 0) {
    stick = (position - finger.origin) / (stickRadius * screenHeight);
    const float length = stick.Magnitude();
    if (length > 1) stick = stick / length;
  }
}

void OnScreenControls::Feed(Input& input, bool fire, bool zoom, Vector2 stick) {
  if (fire != fingers_.fireHeld) input.SetButton("Fire1", fingers_.fireHeld = fire);
  if (zoom != fingers_.zoomHeld) input.SetButton("Fire2", fingers_.zoomHeld = zoom);
  if (stick != fingers_.stick) {
    input.SetAxis("Horizontal", stick.x);
    input.SetAxis("Vertical", stick.y);
    fingers_.stick = stick;
  }
}

void OnScreenControls::OnDisable() {
  // Hidden controls must not leave the rifle firing or the player walking.
  Feed(Service<Input>(), false, false, Vector2::Zero());
  fingers_.byId.clear();
}

}  // namespace platform
