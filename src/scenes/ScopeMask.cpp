#include "scenes/ScopeMask.h"

#include "platform/scene/Scene.h"
#include "platform/ui/RectLayout.h"
#include "scenes/ScopeOverlay.h"

namespace scenes {

using platform::RectLayout;

namespace {

// A black bar on one side of the ring, from its edge outwards.
void AddBar(platform::GameObject& ring, const char* name, float side) {
  platform::GameObject& bar = ring.scene().CreateObject(name, &ring.transform());
  auto& layout = bar.AddComponent<RectLayout>();
  const float edge = side < 0 ? 0.0f : 1.0f;
  layout.anchorMin = {edge, 0.0f};
  layout.anchorMax = {edge, 1.0f};
  layout.pivot = {1.0f - edge, 0.5f};
  layout.sizeDelta = {ScopeMask::kBarReach, 0.0f};
  layout.anchoredPosition = {};
  auto& image = bar.AddComponent<platform::Image>();
  image.color = platform::Color::Black();
  image.raycastTarget = false;
}

}  // namespace

ScopeMask& ScopeMask::Attach(platform::Image& scope, int textureSize) {
  platform::GameObject& ring = scope.gameObject();
  scope.sprite = ScopeOverlay::MakeSprite(textureSize);
  scope.color = platform::Color::White();
  scope.raycastTarget = false;
  RectLayout* layout = ring.GetComponent<RectLayout>();
  if (!layout) layout = &ring.AddComponent<RectLayout>();
  layout->anchorMin = {0.5f, 0.0f};
  layout->anchorMax = {0.5f, 1.0f};
  layout->pivot = {0.5f, 0.5f};
  layout->anchoredPosition = {};
  AddBar(ring, "ScopeBarLeft", -1);
  AddBar(ring, "ScopeBarRight", 1);
  ScopeMask& mask = ring.AddComponent<ScopeMask>();
  mask.FitSquare();
  return mask;
}

void ScopeMask::OnEnable() {
  FitSquare();
  for (const platform::Ref<platform::GameObject>& object : hiddenWhileZoomed) {
    if (!object || !object->activeSelf()) continue;
    object->SetActive(false);
    hidden_.push_back(object);
  }
}

void ScopeMask::OnDisable() {
  for (const platform::Ref<platform::GameObject>& object : hidden_) {
    if (object) object->SetActive(true);
  }
  hidden_.clear();
}

// Every frame: the window may have been resized.
void ScopeMask::LateUpdate() {
  FitSquare();
}

void ScopeMask::FitSquare() {
  RectLayout* layout = gameObject().GetComponent<RectLayout>();
  if (!layout) return;
  // Stretched over the height, so the width alone makes it square.
  layout->sizeDelta = {0.0f, 0.0f};
  layout->sizeDelta.x = layout->CanvasRect().height;
}

}  // namespace scenes
