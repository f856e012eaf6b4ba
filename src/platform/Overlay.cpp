#include "platform/Overlay.h"

namespace platform {

void Overlay::BeginFrame() {}

}  // namespace platform
