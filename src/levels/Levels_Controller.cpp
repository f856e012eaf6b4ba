#include "levels/Levels_Controller.h"

#include "core/EntryAt.h"
#include "core/GlobalScripts.h"
#include "core/SceneRefs.h"
#include "platform/base/Log.h"
#include "platform/scene/World.h"

namespace levels {

using core::GlobalScripts;
using platform::GameObject;

void Levels_Controller::Awake() {
  instance = this;
  selectlevelIntro();
  platform::Log::Write("Enter");
}

void Levels_Controller::selectlevelIntro() {
  const int index = GlobalScripts::CurrLevelIndex;
  if (index - 1 >= 0) core::SetActiveAt(IntroLevels, index - 1, "IntroLevels", false);
  const platform::Ref<GameObject>* intro = core::EntryAt(IntroLevels, index, "IntroLevels");
  if (intro) core::SetActive(*intro, true);
  core::SetActiveAt(TextStatement, index, "TextStatement", true);
  world().time().SetTimeScale(1);
  if (intro && *intro) platform::Log::Write("levels" + (*intro)->name());
}

void Levels_Controller::selectlevel() {
  core::SetActiveAt(EnemyinLevels, GlobalScripts::CurrLevelIndex, "EnemyinLevels", true);
  core::SetActive(DummyCam, false);
  selectlevelstart();
}

void Levels_Controller::selectlevelstart() {
  const int index = GlobalScripts::CurrLevelIndex;
  if (index < 0 || index >= kPlacedLevels) return;
  ShowRigParts();
  const platform::Ref<platform::Transform>* spawn =
      core::EntryAt(playerposition, index, "playerposition");
  if (Player && spawn && *spawn) {
    Player->transform().SetPosition((*spawn)->position());
    Player->transform().SetRotation((*spawn)->rotation());
  }
  if (index == 0) platform::Log::Write("on");
}

void Levels_Controller::ShowRigParts() {
  if (!Player) return;
  platform::Transform* rig = Player->transform().GetChild(0);
  if (!rig) return;
  for (std::size_t part = 0; part < 2; ++part) {
    if (platform::Transform* child = rig->GetChild(part)) child->gameObject().SetActive(true);
  }
}

std::string Levels_Controller::GetMissionText(int Mission) const {
  if (Mission == 0) return "Success.";
  if (Mission >= 1 && Mission <= 19) return "Success";
  return "";
}

}  // namespace levels
