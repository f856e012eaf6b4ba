#pragma once

// Platform-internal: only the drawing code includes this header.
#include <span>
#include <string>
#include <string_view>

#include "platform/backends/gl/GlFunctions.h"

namespace platform {

/// Compiles one shader source pair for either context kind: the version line (and the
/// precision GLES wants) goes in front of the shared body.
class GlProgram {
 public:
  /// The linked program, its attributes bound in order from location 0; 0 with the
  /// compiler's log in `error` on failure.
  static GLuint Build(const GlFunctions& gl, bool gles, std::string_view vertexBody,
                      std::string_view fragmentBody, std::span<const char* const> attributes,
                      std::string* error);
};

}  // namespace platform
