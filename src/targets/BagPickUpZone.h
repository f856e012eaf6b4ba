#pragma once

#include <string_view>

#include "platform/animation/Animator.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

namespace targets {

/// A trigger zone on a chase route where the fleeing target halts, picks up
/// a bag and runs on, and where a vehicle may halt briefly. The two zone
/// classes differ only in what sets them off.
class BagPickUpZone : public platform::Component {
 public:
  static constexpr float kCarHalt = 1.0f;
  static constexpr float kPickUpHalt = 2.0f;
  static constexpr std::string_view kRun = "Run";

  // Scene-set fields
  /// Shown when the vehicle halts.
  platform::Ref<platform::GameObject> Man;
  /// The vehicle that halts.
  platform::Ref<platform::GameObject> CarStop;
  /// The fleeing target that halts for the bag.
  platform::Ref<platform::GameObject> RealTarget;
  platform::Ref<platform::GameObject> BagInhand;
  platform::Ref<platform::GameObject> BagInfloor;
  /// RealTarget's animator, taken when the zone starts.
  platform::Ref<platform::Animator> m_Animator;

  const platform::ComponentOperations& Operations() const override;
  /// The halted vehicle drives on.
  void NaVOn();
  /// The target takes the bag and runs on; a target shot during its halt
  /// still leaves the bag swapped but neither runs nor moves.
  void REalBagOn();

 protected:
  BagPickUpZone() = default;
  BagPickUpZone(const BagPickUpZone&) = default;

  /// The vehicle halts for kCarHalt seconds and the man shows.
  void HaltCar();
  /// The target halts for kPickUpHalt seconds, then takes the bag.
  void HaltTarget();

 private:
  void Start() override;
  void SetRunning(bool running);
};

}  // namespace targets
