#include "scenes/DemoLook.h"

#include <cmath>

#include "platform/base/Mathf.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/scene/World.h"

namespace scenes {

void DemoLook::OnEnable() {
  Service<platform::Input>().SetCursorLocked(true);
}

void DemoLook::OnDisable() {
  Service<platform::Input>().SetCursorLocked(false);
}

void DemoLook::Update() {
  const platform::Input& input = Service<platform::Input>();
  auto* camera = gameObject().GetComponent<platform::Camera>();
  const float zoom = camera ? camera->fieldOfView() / fieldOfView : 1.0f;
  // Slower turns when zoomed, so the reticle stays steady on a far target.
  yaw_ += input.GetAxis("Mouse X") * sensitivity * zoom;
  pitch_ = platform::Mathf::Clamp(pitch_ - input.GetAxis("Mouse Y") * sensitivity * zoom, -80, 80);
  transform().SetRotation(platform::Quaternion::Euler(pitch_, yaw_, 0));
  if (camera) {
    const bool zoomed = input.GetButton("Fire2");
    const float goal = zoomed ? zoomedFieldOfView : fieldOfView;
    if (scope && scope->activeSelf() != zoomed) scope->SetActive(zoomed);
    // Eased in real time, so the zoom feels the same in slow motion.
    const float ease = 1.0f - std::exp(-10.0f * world().time().unscaledDeltaTime());
    camera->SetFieldOfView(platform::Mathf::Lerp(camera->fieldOfView(), goal, ease));
  }
}

}  // namespace scenes
