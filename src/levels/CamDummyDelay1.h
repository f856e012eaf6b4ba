#pragma once

#include "levels/CamDummyDelay.h"

namespace levels {

/// The plain level intro's record of a camera place: the same fields as the
/// sequenced intro's, kept a type of its own so that each intro's list says
/// which intro it belongs to.
struct CamDummyDelay1 : CamDummyDelay {};

}  // namespace levels
