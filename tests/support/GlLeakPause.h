#pragma once

// g++ says so with a macro, clang with a feature test.
#if !defined(__SANITIZE_ADDRESS__) && defined(__has_feature)
#if __has_feature(address_sanitizer)
#define __SANITIZE_ADDRESS__ 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace testing_support {

/// Mesa's GL drivers leave allocations behind when they unload, which the leak
/// checker reports as leaks of unknown modules; what this thread allocates
/// while a pause lives is left out of the check.
class GlLeakPause {
 public:
  GlLeakPause() {
#if defined(__SANITIZE_ADDRESS__)
    __lsan_disable();
#endif
  }
  ~GlLeakPause() {
#if defined(__SANITIZE_ADDRESS__)
    __lsan_enable();
#endif
  }
  GlLeakPause(const GlLeakPause&) = delete;
  GlLeakPause& operator=(const GlLeakPause&) = delete;
};

}  // namespace testing_support
