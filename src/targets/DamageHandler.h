#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/base/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"

namespace targets {

/// What the enemy's and the civilian's damage handlers share: the health, the
/// dead-body swap and the points. It sits on the root object of a figure.
class DamageHandler : public platform::Component {
 public:
  /// Game seconds a figure lives on, inactive, after it was swapped for its body.
  static constexpr float kFigureLife = 1.0f;
  /// The mark of a head hit, which pays five times the points.
  static constexpr std::int32_t kHeadSuffix = 2;
  static constexpr std::int32_t kHeadPointsFactor = 5;

  // Scene-set fields, in declaration order
  /// Index 0 for a fatal body hit, 2 for a fatal head hit.
  std::vector<platform::Ref<platform::GameObject>> deadbody;  // templates
  std::vector<std::shared_ptr<const platform::AudioClip>> hitsound;
  std::int32_t hp = 100;
  std::int32_t Score = 10;

  /// The form the receivers call.
  virtual void ApplyDamage(std::int32_t damage, platform::Vector3 velosity, float distance,
                           std::int32_t suffix) = 0;
  /// Lowers the health only; for scene events.
  void ApplyDamage(std::int32_t damage, platform::Vector3 velosity, float distance);
  /// Swaps the figure for the body of that mark and pays the points.
  virtual void Dead(std::int32_t suffix);
  /// Pays the kill's points to the score overlay, when the scene has one.
  void AfterDead(std::int32_t suffix);
  /// The destination and, by child name, its children take the source's pose.
  static void CopyTransformsRecurse(const platform::Transform& source,
                                    platform::GameObject& destination);

 protected:
  /// Game seconds the dead body lives.
  virtual float BodyLife() const = 0;
  /// Lowers the health of a live handler; false when it was dead already.
  bool TakeDamage(std::int32_t damage, float distance);
  /// Swaps the figure for the template `index`, posed like it; false when
  /// there is no such template.
  bool SwapForBody(std::int32_t index);

 private:
  void Update() override;
  /// The figure goes, with or without a body in its place.
  void Leave();

  float distancedamage = 0.0f;
};

}  // namespace targets
