#pragma once

#include <memory>

namespace platform {

/// Shared by an object and every reference to it; outlives the object, so a
/// reference can always ask whether its target is still there.
struct ObjectLife {
  bool alive = true;
};

/// Base of everything a `Ref` can point at: scene objects, transforms and
/// components. Removal marks the life dead at once; the memory goes later,
/// when no pass is walking a list that holds it.
class Object {
 public:
  virtual ~Object() = default;

  bool IsAlive() const { return life_->alive; }
  const std::shared_ptr<ObjectLife>& Life() const { return life_; }

 protected:
  Object() = default;
  // A copy is a new object with a life of its own.
  Object(const Object&) : Object() {}
  Object& operator=(const Object&) { return *this; }

  void MarkRemoved() { life_->alive = false; }

 private:
  std::shared_ptr<ObjectLife> life_ = std::make_shared<ObjectLife>();
};

}  // namespace platform
