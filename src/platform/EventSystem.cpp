/*
 * Holds a reference to the engine, which must outlive it.
 */
#include "platform/EventSystem.h"

namespace platform {

EventSystem::EventSystem(Engine& engine) : engine_(engine) {}
void EventSystem::Update() {}

}  // namespace platform
