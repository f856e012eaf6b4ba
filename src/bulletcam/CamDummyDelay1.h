#pragma once

#include "bulletcam/CamDummyDelay.h"

namespace bulletcam {

/// The current level intro's record of a camera place: the same fields as the
/// older intro's, kept a type of its own so that each intro's list says which
/// intro it belongs to.
struct CamDummyDelay1 : CamDummyDelay {};

}  // namespace bulletcam
