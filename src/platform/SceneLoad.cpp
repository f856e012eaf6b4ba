#include "platform/SceneLoad.h"

#include "platform/Scene.h"

namespace platform {

SceneLoad::SceneLoad(int buildIndex) : buildIndex_(buildIndex) {
}

SceneLoad::~SceneLoad() = default;

}  // namespace platform
