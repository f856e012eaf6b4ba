#include "platform/scene/Services.h"

#include <cstdlib>
#include <string>

#include "platform/base/Log.h"

namespace platform {

void Services::Missing(const char* type) {
  Log::Write(std::string("No service of type ") + type + " in this world");
  std::abort();
}

}  // namespace platform
