#include "platform/base/Color.h"

#include <ostream>

namespace platform {

std::ostream& operator<<(std::ostream& out, Color color) {
  return out << "RGBA(" << color.r << ", " << color.g << ", " << color.b << ", " << color.a << ')';
}

}  // namespace platform
