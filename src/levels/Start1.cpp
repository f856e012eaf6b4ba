#include "levels/Start1.h"

#include "platform/base/Log.h"
#include "platform/scene/World.h"

namespace levels {

void Start1::Awake() {
  if (!Envirement) return;
  // A copy that carries a Start1 would place a copy of its own when created, without end.
  if (Envirement->GetComponentInChildren<Start1>(true)) {
    platform::Log::Write("Start1: Envirement " + Envirement->name() +
                         " carries a Start1 of its own; nothing placed");
    return;
  }
  world().Instantiate(*Envirement, kPlace, transform().rotation());
}

}  // namespace levels
