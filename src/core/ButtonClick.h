#pragma once

#include "platform/audio/AudioSource.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace core {

/// The menus' and the armoury's shared click: the sound on the scene object "ButtonClickSound".
/// A scene without one stays silent.
inline void PlayButtonClick(const platform::World& world) {
  platform::GameObject* holder = world.Find("ButtonClickSound");
  if (!holder) return;
  if (auto* sound = holder->GetComponent<platform::AudioSource>()) sound->Play();
}

}  // namespace core
