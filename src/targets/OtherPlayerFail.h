#pragma once

#include "platform/scene/Component.h"

namespace targets {

/// A placeholder the level scenes carry; it does nothing.
class OtherPlayerFail : public platform::Cloneable<OtherPlayerFail> {};

}  // namespace targets
