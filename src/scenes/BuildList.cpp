#include "scenes/BuildList.h"

#include "scenes/DemoRange.h"

namespace scenes {

platform::SceneList BuildList::Make() {
  platform::SceneList list;
  list.Add("DemoRange", DemoRange::Build);
  return list;
}

}  // namespace scenes
