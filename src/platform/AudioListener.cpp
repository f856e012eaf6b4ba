/*
 * Pairs registration with the engine's audio to enabling and disabling, so a disabled listener is
 * not left registered.
 */
#include "platform/AudioListener.h"

#include "platform/Engine.h"

namespace platform {

void AudioListener::OnEnable() {
  engine().audio().Register(*this);
}

void AudioListener::OnDisable() {
  engine().audio().Unregister(*this);
}

}  // namespace platform
