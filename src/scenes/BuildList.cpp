#include "scenes/BuildList.h"

#include "menus/MissionFourSelection.h"
#include "menus/MissionOneSelection.h"
#include "menus/MissionThreeSelection.h"
#include "menus/MissionTwoSelection.h"
#include "scenes/ArmouryScene.h"
#include "scenes/ConsentScene.h"
#include "scenes/GameplayScene.h"
#include "scenes/MainMenuScene.h"
#include "scenes/MissionChoiceScene.h"
#include "scenes/MissionScene.h"
#include "scenes/StageScene.h"

namespace scenes {

platform::SceneList BuildList::Make() {
  platform::SceneList list;
  list.Add(ConsentScene::kName, ConsentScene::Build);
  list.Add(MainMenuScene::kName, MainMenuScene::Build);
  list.Add("My_Game", GameplayScene::Build);
  list.Add(StageScene::kName, StageScene::Build);
  list.Add(ArmouryScene::kName, ArmouryScene::Build);
  list.Add(MissionChoiceScene::kName, MissionChoiceScene::Build);
  list.Add("MissionOne", MissionScene::Build<menus::MissionOneSelection>);
  list.Add("MissionTwo", MissionScene::Build<menus::MissionTwoSelection>);
  list.Add("MissionThree", MissionScene::Build<menus::MissionThreeSelection>);
  list.Add("MissionFour", MissionScene::Build<menus::MissionFourSelection>);
  return list;
}

}  // namespace scenes
