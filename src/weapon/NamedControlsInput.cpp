#include "weapon/NamedControlsInput.h"

#include <array>
#include <string_view>

#include "platform/input/Input.h"
#include "platform/scene/World.h"

namespace weapon {

namespace {

struct OffsetKey {
  std::string_view key;
  platform::Vector2 delta;
};

constexpr std::array<OffsetKey, 4> kOffsetKeys{{
    {"z", {0.0f, -1.0f}},
    {"x", {0.0f, 1.0f}},
    {"c", {-1.0f, 0.0f}},
    {"v", {1.0f, 0.0f}},
}};

}  // namespace

void NamedControlsInput::Update() {
  if (!gunHanddle) return;
  const platform::Input& input = Service<platform::Input>();
  // Held, not pressed: the rifle fires again as soon as its cycle allows.
  if (input.GetButton("Fire1")) gunHanddle->Shoot();
  if (input.GetButtonDown("Fire2")) gunHanddle->Zoom();
  const float wheel = input.GetAxis("Mouse ScrollWheel");
  if (wheel < 0.0f) gunHanddle->ZoomAdjust(-1);
  if (wheel > 0.0f) gunHanddle->ZoomAdjust(1);
  if (input.GetKeyDown("r")) gunHanddle->Reload();
  if (input.GetKeyDown("q")) gunHanddle->SwitchGun();
  AdjustOffset(input);
  gunHanddle->HoldBreath(input.GetKey("left shift") ? 0 : 1);
}

void NamedControlsInput::AdjustOffset(const platform::Input& input) const {
  for (const OffsetKey& offsetKey : kOffsetKeys) {
    if (input.GetKeyDown(offsetKey.key)) gunHanddle->OffsetAdjust(offsetKey.delta);
  }
}

}  // namespace weapon
