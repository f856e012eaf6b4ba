#pragma once

#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace platform {

/// A value in a range, set by code or by dragging along the widget's width
/// (minimum at the left). The range runs between the two bounds in whichever
/// order they are given. Listeners hear every change of the value, from code
/// or from the pointer, and nothing when a value is set to what it already is.
class Slider : public Cloneable<Slider, Selectable> {
 public:
  UiEvent<float> onValueChanged;

  // Range; a change re-clamps the value, which may notify.
  /// The value at the left end.
  float minValue() const { return minValue_; }
  void SetMinValue(float minValue);
  /// The value at the right end.
  float maxValue() const { return maxValue_; }
  void SetMaxValue(float maxValue);
  /// Values are rounded to whole numbers (halves away from zero).
  bool wholeNumbers() const { return wholeNumbers_; }
  void SetWholeNumbers(bool wholeNumbers);

  // Value
  /// Always inside the range.
  float value() const { return value_; }
  /// Clamps into the range (and rounds, with wholeNumbers); not a number is logged and ignored.
  void SetValue(float value);
  /// Where the value lies from minValue (0) to maxValue (1).
  float normalizedValue() const;
  /// Sets the value that far along the range; the fraction is clamped to 0 to 1.
  void SetNormalizedValue(float fraction);

 private:
  void OnPointerDown(Vector2 position) override { FollowPointer(position); }
  void OnDrag(Vector2 position) override { FollowPointer(position); }
  void FollowPointer(Vector2 position);
  float Fitted(float value) const;
  void Apply(float value);

  float minValue_ = 0.0f;
  float maxValue_ = 1.0f;
  bool wholeNumbers_ = false;
  float value_ = 0.0f;
};

}  // namespace platform
