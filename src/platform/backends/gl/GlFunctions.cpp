#include "platform/backends/gl/GlFunctions.h"

namespace platform {

bool GlFunctions::Load(GlLoader loader, std::string* error) {
  if (!loader) {
    if (error) *error = "no GL function loader";
    return false;
  }
  std::string missing;
#define SNIPER_GL_LOAD(type, name)                   \
  name = reinterpret_cast<type>(loader("gl" #name)); \
  if (!name) missing += missing.empty() ? "gl" #name : ", gl" #name;
  SNIPER_GL_FUNCTIONS(SNIPER_GL_LOAD)
#undef SNIPER_GL_LOAD
  if (missing.empty()) return true;
  if (error) *error = "GL functions missing: " + missing;
  return false;
}

}  // namespace platform
