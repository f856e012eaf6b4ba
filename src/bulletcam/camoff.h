#pragma once

#include "platform/scene/Component.h"

namespace bulletcam {

/// Switches its object off a while after it starts.
class camoff : public platform::Cloneable<camoff> {
 public:
  /// Scaled game time, so slow motion stretches it.
  static constexpr float kLifetime = 2.5f;

  const platform::ComponentOperations& Operations() const override;
  /// Deactivates this object.
  void Off();

 private:
  void Start() override;
};

}  // namespace bulletcam
