#pragma once

#include <string_view>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace play {

class Ui_Manager;

/// While a level runs, the window's focus loss and Escape pause it through the
/// level flow controller's pause, as the pause button does. The mouse is
/// captured only while the level runs, so that every button of a panel can be
/// clicked; Escape on the pause panel resumes, and play captures it again.
/// Outside a running level (the intro, the play button, a result) Escape does nothing.
class PauseOnFocusLoss : public platform::Cloneable<PauseOnFocusLoss> {
 public:
  static constexpr std::string_view kPauseKey = "escape";

  // Scene-set fields
  /// The level flow controller; null: the scene's one.
  platform::Ref<Ui_Manager> manager;

 private:
  void Update() override;
  void OnApplicationFocus(bool hasFocus) override;
  void OnDisable() override;

  Ui_Manager* Manager() const;
  /// The level is being played: started by the play button and neither paused nor over.
  static bool Running(const Ui_Manager& flow);
  /// The pause panel is up over a paused level.
  static bool ShowsPausePanel(const Ui_Manager& flow);
};

}  // namespace play
