/*
 * Slows the death clip, when there is one, and books the removal in either case. At speed 0.2 a
 * one-second clip lasts five seconds, just the removal delay.
 */
#include "targets/DestroyObject.h"

#include <string>

#include "platform/base/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace targets {

void DestroyObject::Start() {
  anim = gameObject().GetComponent<platform::Animation>();
  platform::AnimationState* death = anim ? anim->State(kDeathClip) : nullptr;
  if (death) {
    death->SetSpeed(kDeathClipSpeed);
  } else {
    platform::Log::Write(gameObject().name() + ": no \"" + std::string(kDeathClip) + "\" clip");
  }
  world().RemoveAfter(gameObject(), kRemovalDelay);
}

}  // namespace targets
