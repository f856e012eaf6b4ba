#include "scenes/BuildList.h"

#include "scenes/ConsentScene.h"
#include "scenes/DemoRange.h"
#include "scenes/MainMenuScene.h"

namespace scenes {

platform::SceneList BuildList::Make() {
  platform::SceneList list;
  list.Add("DemoRange", DemoRange::Build);
  // The consent screen hands over to build index 1.
  list.Add(MainMenuScene::kName, MainMenuScene::Build);
  list.Add(ConsentScene::kName, ConsentScene::Build);
  return list;
}

}  // namespace scenes
