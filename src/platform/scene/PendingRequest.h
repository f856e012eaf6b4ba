#pragma once

namespace platform {

/// Work that finishes on a later frame (a background scene load, a download):
/// a routine can wait for it.
class PendingRequest {
 public:
  virtual ~PendingRequest() = default;
  virtual bool IsDone() const = 0;
};

}  // namespace platform
