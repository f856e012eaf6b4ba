#include "weapon/DestroyBullet.h"

#include "platform/scene/World.h"

namespace weapon {

void DestroyBullet::Start() {
  world().RemoveAfter(gameObject(), kLifetime);
}

}  // namespace weapon
