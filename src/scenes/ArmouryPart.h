#pragma once

#include <vector>

#include "armoury/Guns_Selection.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"

namespace scenes {

/// The armoury screen: the gun display "GunsPrefebs" (inactive until the
/// screen starts) holding the stand "GunStand" with one model "GunModel<g>"
/// per gun, and a canvas "ArmouryCanvas" with one details panel
/// "GunDetails<g>" per gun, the browse, buy, select and per-gun buttons, the
/// lock image, the cash and price texts and the two purchase messages, all
/// named as the selection's fields. The models and panels start inactive
/// (the selection shows the current one); so do the messages and the lock.
/// The click sound is the scene's "ButtonClickSound" (BuildButtonClickSound).
/// Which button leaves the screen, and for where, is the scene builder's.
struct ArmouryPart {
  armoury::Guns_Selection* selection = nullptr;
  platform::GameObject* canvas = nullptr;
  platform::GameObject* stand = nullptr;
  platform::Button* next = nullptr;
  platform::Button* previous = nullptr;
  platform::Button* buy = nullptr;
  platform::Button* select = nullptr;
  /// Entry g selects gun g.
  std::vector<platform::Button*> gunButtons;
};

/// The guns 0 to 5 the browse buttons wrap over.
inline constexpr int kArmouryGuns = armoury::Guns_Selection::kLastShownGun + 1;

ArmouryPart BuildArmouryPart(platform::Scene& scene, int guns = kArmouryGuns);

}  // namespace scenes
