#include "platform/Navigation.h"

namespace platform {

Navigation::Navigation(Engine& engine) : engine_(engine) {}
Navigation::~Navigation() = default;
void Navigation::SceneActivated() {}
void Navigation::Update(float) {}

}  // namespace platform
