#include "scenes/ScopeMountPart.h"

#include <utility>

#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectLayout.h"
#include "scenes/ScopeMask.h"

namespace scenes {

namespace {

constexpr float kAimMarkSize = 8;

}  // namespace

void MountScopePart(platform::Scene& scene, const RiflePart& rifle,
                    std::vector<platform::Ref<platform::GameObject>> hidden) {
  platform::GameObject& canvas = scene.CreateObject("ScopeCanvas");
  canvas.AddComponent<platform::RectLayout>();
  auto& drawn = canvas.AddComponent<platform::Canvas>();
  drawn.scaleMode = platform::CanvasScaleMode::ScaleWithScreenSize;
  drawn.sortingOrder = -1;
  rifle.scope->transform().SetParent(&canvas.transform(), false);
  ScopeMask::Attach(*rifle.scope).hiddenWhileZoomed = std::move(hidden);
  platform::GameObject& mark = rifle.aimMark->gameObject();
  mark.transform().SetParent(&rifle.scope->transform(), false);
  mark.AddComponent<platform::RectLayout>().sizeDelta = {kAimMarkSize, kAimMarkSize};
  rifle.aimMark->raycastTarget = false;
}

}  // namespace scenes
