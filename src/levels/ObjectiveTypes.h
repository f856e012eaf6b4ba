#pragma once

#include <cstdint>

namespace levels {

/// How an objective is met.
enum class ObjectiveTypes : std::int32_t {
  Secure = 0,  // only through Progressed
  Kill = 1,    // after as many kills as it has associated objects, or through Progressed
  Rescue = 2,  // only through Progressed
};

}  // namespace levels
