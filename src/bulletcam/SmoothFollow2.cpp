/*
 * Names "Behind2" as the marker to chase when no target is set.
 */
#include "bulletcam/SmoothFollow2.h"

namespace bulletcam {

std::string_view SmoothFollow2::markerName() const {
  return "Behind2";
}

}  // namespace bulletcam
