#pragma once

#include <vector>

#include "levels/AssociatedObject.h"
#include "levels/ObjectiveTypes.h"

namespace levels {

/// One step of a level; a Kill objective needs as many kills as it has objects.
struct Objective {
  ObjectiveTypes type = ObjectiveTypes::Secure;
  std::vector<AssociatedObject> AsociatedObjects;
};

}  // namespace levels
