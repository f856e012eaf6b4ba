#pragma once

#include <string>

#include "platform/base/Rect.h"
#include "platform/scene/Component.h"
#include "platform/ui/GuiStyle.h"

namespace play {

/// A diagnostic readout in the top-left corner of the screen: the smoothed
/// frame time of scaled time and the frame rate it makes.
class fpsDisplay : public platform::Cloneable<fpsDisplay> {
 public:
  /// Weight of the newest frame in the average.
  static constexpr float kNewestWeight = 0.1f;
  /// Seconds. At or below it the rate is left out: before the first frame is
  /// averaged the time is 0, and a long pause at time scale 0 decays it to a
  /// subnormal whose reciprocal is infinite.
  static constexpr float kRateFloor = 1e-6f;

  /// The smoothed frame time in seconds.
  float deltaTime = 0.0f;

  /// "16.7 ms (60 fps)"; "0.0 ms (-- fps)" at or below kRateFloor.
  static std::string Readout(float frameTime);
  /// The label strip along the top of a screen of that size.
  static platform::Rect Strip(int width, int height);
  static platform::GuiStyle Style(int height);

 private:
  void Update() override;
  void OnGUI() override;
};

}  // namespace play
