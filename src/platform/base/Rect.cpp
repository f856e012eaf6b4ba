#include "platform/base/Rect.h"

#include <ostream>

namespace platform {

std::ostream& operator<<(std::ostream& out, const Rect& rect) {
  return out << "Rect(x " << rect.x << ", y " << rect.y << ", " << rect.width << " x "
             << rect.height << ')';
}

}  // namespace platform
