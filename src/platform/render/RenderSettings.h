#pragma once

#include "platform/base/Color.h"

namespace platform {

/// How fog thickens with distance from the camera.
enum class FogMode { Linear, Exponential, ExponentialSquared };

/// Scene-wide lighting and fog the drawer applies to every lit mesh.
struct RenderSettings {
  /// Light that reaches every surface from all sides.
  Color ambientLight{0.35f, 0.37f, 0.42f};
  bool fog = false;
  FogMode fogMode = FogMode::Exponential;
  Color fogColor{0.5f, 0.5f, 0.5f};
  /// Per metre; the exponential modes.
  float fogDensity = 0.01f;
  /// Metres from the camera where linear fog starts and where it hides everything.
  float fogStartDistance = 0.0f;
  float fogEndDistance = 300.0f;
};

}  // namespace platform
