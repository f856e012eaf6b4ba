#pragma once

#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Text.h"

namespace play {

/// A level's time limit: counts down the game time played (not the intro, not a pause,
/// and at the pace of slow motion), shows what is left as "m:ss" and runs the dialogs'
/// time-up once it is gone.
class LevelTimer : public platform::Cloneable<LevelTimer> {
 public:
  /// Scene-set: the seconds the level allows; 0 or less means no limit.
  float seconds = 0;
  /// Scene-set: where the time left is shown; may be empty.
  platform::Ref<platform::Text> label;

  float remaining() const { return seconds - played_; }
  /// The text shown for that many seconds left, rounded up: 61.2 gives "1:02".
  static std::string Format(float secondsLeft);

 private:
  void Update() override;

  float played_ = 0;
  bool expired_ = false;
};

}  // namespace play
