/*
 * Names "Behind" as the marker to chase when no target is set.
 */
#include "bulletcam/SmoothFollow1.h"

namespace bulletcam {

std::string_view SmoothFollow1::markerName() const {
  return "Behind";
}

}  // namespace bulletcam
