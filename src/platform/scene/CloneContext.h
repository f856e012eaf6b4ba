#pragma once

#include <unordered_map>
#include <vector>

namespace platform {

class Object;
class RefBase;

/// While a template is being copied, references copied along with its
/// components are collected here; once the whole copy exists, those that point
/// into the original are re-pointed at the matching part of the copy.
class CloneContext {
 public:
  CloneContext();
  ~CloneContext();
  CloneContext(const CloneContext&) = delete;
  CloneContext& operator=(const CloneContext&) = delete;

  void Map(const Object& original, Object& copy) { copies_[&original] = &copy; }
  /// Re-points every collected reference; call once the copy is complete.
  void Retarget();

  static CloneContext* Current() { return current_; }
  void Collect(RefBase& ref) { refs_.push_back(&ref); }

 private:
  std::unordered_map<const Object*, Object*> copies_;
  std::vector<RefBase*> refs_;
  CloneContext* previous_;
  static thread_local CloneContext* current_;
};

}  // namespace platform
