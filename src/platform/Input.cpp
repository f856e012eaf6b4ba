#include "platform/Input.h"

namespace platform {

void Input::Sample(const Time&) {}

}  // namespace platform
