#include "armoury/CameraLookSc.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/TweenSystem.h"
#include "platform/input/Input.h"
#include "platform/scene/World.h"

namespace armoury {

void CameraLookSc::Start() {
  rotate = true;
  speed = 1.0f;
}

void CameraLookSc::Update() {
  horizontalValue = Truncated(Service<platform::Input>().GetAxis("Mouse X"));
  if (horizontalValue > 0) speed = 1.0f;
  if (horizontalValue < 0) speed = -1.0f;
  if (rotate) TurnStand(kTurnDegreesPerSecond * speed);
}

void CameraLookSc::LateUpdate() {
  if (rotate) {
    TurnStand(kTurnDegreesPerSecond * static_cast<float>(horizontalValue));
    return;
  }
  Glide();
}

void CameraLookSc::ButtFun() {
  CloseUp(backBut, backbuLook);
}
void CameraLookSc::bodyFun() {
  CloseUp(body, bodyLook);
}
void CameraLookSc::MagFun() {
  CloseUp(mag, magLook);
}
void CameraLookSc::scopeFun() {
  CloseUp(scope, scopeLook);
}
void CameraLookSc::MuzzleFun() {
  CloseUp(muzzle, muzzleLook);
}

void CameraLookSc::Back() {
  rotate = true;
  auto& tweens = Service<platform::TweenSystem>();
  tweens.MoveTo(transform(), kOverviewPoint, kTweenSeconds);
  tweens.RotateTo(transform(), platform::Vector3::Zero(), kTweenSeconds);
}

void CameraLookSc::CloseUp(const platform::Ref<platform::Transform>& place,
                           const platform::Ref<platform::Transform>& look) {
  rotate = false;
  // The way back to the overview would pull against the glide to the part.
  Service<platform::TweenSystem>().KillAll(transform());
  if (targetPos && place) targetPos->SetPosition(place->position());
  if (targetLook && look) targetLook->SetPosition(look->position());
}

void CameraLookSc::TurnStand(float degreesPerSecond) {
  if (!gun) return;
  gun->transform().Rotate({0.0f, -degreesPerSecond * world().time().deltaTime(), 0.0f});
}

void CameraLookSc::Glide() {
  const float step = kGlideRate * world().time().deltaTime();
  if (targetPos) {
    transform().SetPosition(
        platform::Vector3::Lerp(transform().position(), targetPos->position(), step));
  }
  if (targetLook) {
    Service<platform::TweenSystem>().LookAt(transform(), targetLook->position(), kTweenSeconds);
  }
}

std::int32_t CameraLookSc::Truncated(float reading) {
  if (std::isnan(reading)) return 0;
  // Held well inside the 32-bit range before the conversion.
  return static_cast<std::int32_t>(std::clamp(reading, -1.0e6f, 1.0e6f));
}

}  // namespace armoury
