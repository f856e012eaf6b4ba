#pragma once

#include <cstdint>
#include <memory>

#include "platform/base/Vector2.h"

namespace platform {

class Input;
class Screen;

/// Turns the window's keyboard, mouse, game-controller and touch events into
/// the named axes, buttons and keys of `Input`, so that nothing outside the
/// platform reads a device. Keys take SDL's key names in lower case
/// ("escape", "space", "left shift"); W A S D and the arrows hold
/// "Horizontal" / "Vertical"; the mouse moves "Mouse X" / "Mouse Y" (up is
/// positive) and "Mouse ScrollWheel"; left and right buttons are "Fire1" /
/// mouse 0 and "Fire2" / mouse 1; space is "Jump". A game controller's left
/// stick walks, its right stick looks, its triggers fire and zoom, A jumps and
/// start is "escape". The window hands each event over (SdlInputInternal.h).
class SdlInput {
 public:
  struct Settings {
    /// "Mouse X" / "Mouse Y" units per pixel of mouse motion.
    float mouseSensitivity = 0.1f;
    /// "Mouse ScrollWheel" units per notch.
    float wheelStep = 0.1f;
    /// Stick deflections up to this fraction of full read as rest.
    float stickDeadZone = 0.2f;
    /// "Mouse X" / "Mouse Y" units per real second at the right stick's full deflection.
    float stickLookSpeed = 20;
    /// A trigger fires past this much pull and lets go below the release point,
    /// so that a resting finger does not chatter the button.
    float triggerPress = 0.5f;
    float triggerRelease = 0.3f;
  };

  /// Feeds `input`, reading the pixel size of `screen`; both must outlive
  /// it. Opens SDL's game-controller subsystem for as long as it lives.
  SdlInput(Input& input, const Screen& screen);
  ~SdlInput();
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;

  // Settings
  Settings& settings();

  // Window
  /// The window's size in SDL's window coordinates, when they differ from the
  /// screen's pixels (high-density displays); mouse positions are scaled by it.
  void SetWindowSize(int width, int height);
  /// Releases every held button, key and axis and cancels the fingers, as the
  /// window does itself when it loses the focus: nothing stays stuck down.
  void ReleaseAll();

  // Mapping, pure
  /// A raw SDL axis reading as -1 to 1.
  static float AxisValue(std::int16_t raw);
  /// A stick with a radial dead zone, rescaled so that motion starts from 0 at
  /// its edge and reaches 1 at full deflection.
  static Vector2 ApplyDeadZone(Vector2 stick, float deadZone);
  /// Whether a trigger at `pull` (0 to 1) holds its button, given whether it did.
  static bool TriggerHeld(float pull, bool wasHeld, float press, float release);

 private:
  friend class SdlInputEvents;
  class Impl;

  // Shared with the feeder Input keeps, which must find nothing once this is gone.
  std::shared_ptr<Impl> impl_;
};

}  // namespace platform
