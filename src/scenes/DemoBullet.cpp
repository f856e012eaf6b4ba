#include "scenes/DemoBullet.h"

#include <fmt/format.h>

#include "platform/base/Log.h"
#include "platform/scene/World.h"
#include "scenes/DemoMarksman.h"

namespace scenes {

void DemoBullet::Start() {
  StartRoutine(Fly());
}

platform::Routine DemoBullet::Fly() {
  const platform::Vector3 origin = transform().position();
  while (target) {
    const platform::Vector3 goal = target->position();
    const float step = speed * world().time().deltaTime();
    transform().SetPosition(platform::Vector3::MoveTowards(transform().position(), goal, step));
    if (transform().position() == goal) {
      platform::Log::Write(fmt::format("{} hit at {:.1f} m", target->gameObject().name(),
                                       platform::Vector3::Distance(origin, goal)));
      Land();
      co_return;
    }
    co_await platform::NextFrame();
  }
}

void DemoBullet::OnDestroy() {
  if (landed_) return;
  platform::Log::Write("Shot lost");
  if (shooter) shooter->ShotLanded();
}

void DemoBullet::Land() {
  landed_ = true;
  world().RemoveNow(target->gameObject());
  if (shooter) shooter->ShotLanded();
  world().RemoveAtEndOfFrame(gameObject());
}

}  // namespace scenes
