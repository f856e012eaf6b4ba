#include "platform/SdlInputListener.h"

#include "platform/SdlEvent.h"
#include "platform/SdlInputInternal.h"

namespace platform {

void SdlInputListener::OnEvent(const SdlEvent& event) {
  SdlInputEvents::Handle(input_, event.sdl);
}

}  // namespace platform
