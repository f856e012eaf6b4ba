#pragma once

namespace platform {

/// Engine state held by a component that a template copy must not inherit (registrations,
/// live particles, a renderer's own material): a copy starts from a default-made value.
template <class T>
struct NotCopied {
  T value{};

  NotCopied() = default;
  NotCopied(const NotCopied&) {}
  NotCopied& operator=(const NotCopied&) = delete;
};

}  // namespace platform
