#pragma once

#include "platform/scene/Component.h"

namespace platform {

/// The ears of the scene. The mixer places 3D sources relative to the first
/// listener that is enabled in an active object; with none, they play flat.
class AudioListener : public Cloneable<AudioListener> {
 private:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace platform
