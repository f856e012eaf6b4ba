#include "platform/backends/sdl/SdlInputListener.h"

#include "platform/backends/sdl/SdlEvent.h"
#include "platform/backends/sdl/SdlInputInternal.h"

namespace platform {

void SdlInputListener::OnEvent(const SdlEvent& event) {
  SdlInputEvents::Handle(input_, event.sdl);
}

}  // namespace platform
