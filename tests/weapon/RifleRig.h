#pragma once

#include <functional>
#include <string_view>

#include "platform/scene/GameObject.h"
#include "scenes/RiflePart.h"
#include "support/TestEngine.h"
#include "weapon/Gun.h"

namespace weapon_test {

/// The game's rifle part in the active scene (bolt 1 s, reload 2 s, shot
/// 0.3 s, three zoom steps), with the helpers the rifle tests run it by. No
/// time manager unless asked for: without one the time scale stays 1 while
/// bullets live.
struct RifleRig : scenes::RiflePart {
  static constexpr float kBoltSeconds = 1.0f;
  static constexpr float kReloadSeconds = 2.0f;
  static constexpr bool kWithTimeManager = true;

  /// `addGun` puts the rifle component on the rifle object (a Gun unless a
  /// test needs another); `withTimeManager` adds one wired to the rifle.
  explicit RifleRig(testing_support::TestEngine& test,
                    const std::function<weapon::Gun&(platform::GameObject&)>& addGun = {},
                    bool withTimeManager = false);

  /// Live copies of the template of that name.
  int Count(std::string_view name) const;
  /// Runs frames until `done` holds (at most `seconds` of real time); the game time then.
  float RunUntil(const std::function<bool()>& done, double seconds = 10.0);
  /// Runs frames until a pull would fire: ready, chambered and past the fire rate.
  void RunUntilReady();
  float Now() const;

  testing_support::TestEngine& test;
};

}  // namespace weapon_test
