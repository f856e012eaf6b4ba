/*
 * Polls every frame; a slider whose maximum is below 1 stays put.
 */
#include "scenes/ZoomOnSlider.h"

namespace scenes {

void ZoomOnSlider::Update() {
  if (!gun || !slider || !gun->Zooming || slider->value() != 0.0f) return;
  if (slider->maxValue() >= 1.0f) slider->SetValue(1.0f);
}

}  // namespace scenes
