#include "platform/scene/SceneLoad.h"

#include "platform/scene/Scene.h"

namespace platform {

SceneLoad::SceneLoad(int buildIndex) : buildIndex_(buildIndex) {
}

SceneLoad::~SceneLoad() = default;

}  // namespace platform
