#include "weapon/DestroyBullet.h"

#include "platform/Engine.h"

namespace weapon {

void DestroyBullet::Start() {
  engine().RemoveAfter(gameObject(), kLifetime);
}

}  // namespace weapon
