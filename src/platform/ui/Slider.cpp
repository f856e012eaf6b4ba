#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/base/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectLayout.h"

namespace platform {

namespace {

bool Refused(float value, const char* what, const Slider& slider) {
  if (!std::isnan(value)) return false;
  Log::Write("Slider '" + slider.gameObject().name() + "': " + what + " is not a number, ignored");
  return true;
}

}  // namespace

void Slider::SetMinValue(float minValue) {
  if (Refused(minValue, "minimum", *this)) return;
  minValue_ = minValue;
  Apply(value_);
}

void Slider::SetMaxValue(float maxValue) {
  if (Refused(maxValue, "maximum", *this)) return;
  maxValue_ = maxValue;
  Apply(value_);
}

void Slider::SetWholeNumbers(bool wholeNumbers) {
  wholeNumbers_ = wholeNumbers;
  Apply(value_);
}

void Slider::SetValue(float value) {
  if (Refused(value, "value", *this)) return;
  Apply(value);
}

float Slider::normalizedValue() const {
  if (minValue_ == maxValue_) return 0.0f;
  return (value_ - minValue_) / (maxValue_ - minValue_);
}

void Slider::SetNormalizedValue(float fraction) {
  if (Refused(fraction, "fraction", *this)) return;
  Apply(Mathf::Lerp(minValue_, maxValue_, fraction));
}

void Slider::FollowPointer(Vector2 position) {
  const RectLayout* layout = gameObject().GetComponent<RectLayout>();
  if (!layout) return;
  const Rect rect = layout->ScreenRect();
  if (!(rect.width > 0.0f)) return;
  SetNormalizedValue((position.x - rect.x) / rect.width);
}

// Rounding comes first so that the value never leaves the range: with bounds
// that are not whole, the range wins over wholeness.
float Slider::Fitted(float value) const {
  const float rounded = wholeNumbers_ ? std::round(value) : value;
  return std::clamp(rounded, std::min(minValue_, maxValue_), std::max(minValue_, maxValue_));
}

void Slider::Apply(float value) {
  const float fitted = Fitted(value);
  if (fitted == value_) return;
  value_ = fitted;
  onValueChanged.Invoke(value_);
}

}  // namespace platform
