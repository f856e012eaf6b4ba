#pragma once

#include <string_view>

#include "platform/animation/Animation.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace targets {

/// A dying animal: its death clip slowed down, and the animal removed a
/// fixed time later whether or not the clip has finished.
class DestroyObject : public platform::Cloneable<DestroyObject> {
 public:
  static constexpr std::string_view kDeathClip = "deer_died";
  static constexpr float kDeathClipSpeed = 0.2f;
  static constexpr float kRemovalDelay = 5.0f;

  /// The object's own legacy animation, taken when it starts.
  platform::Ref<platform::Animation> anim;

 private:
  void Start() override;
};

}  // namespace targets
