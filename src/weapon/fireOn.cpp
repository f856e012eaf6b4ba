#include "weapon/fireOn.h"

#include "platform/scene/World.h"

namespace weapon {

const platform::ComponentOperations& fireOn::Operations() const {
  static const platform::ComponentOperations table{
      {platform::ComponentOperations::Op("fire", &fireOn::fire)}, &Component::Operations()};
  return table;
}

void fireOn::fire() {
  if (bullet)
    world().Instantiate(*bullet, transform().position(), platform::Quaternion::Identity());
}

}  // namespace weapon
