#pragma once

#include <memory>
#include <type_traits>

#include "platform/scene/Object.h"

namespace platform {

/// The part of a reference that does not depend on its target's type, so that
/// a template copy can re-point references into the copy.
class RefBase {
 public:
  bool IsSet() const { return target_ != nullptr && life_->alive; }
  explicit operator bool() const { return IsSet(); }

 protected:
  RefBase() = default;
  explicit RefBase(Object* target);
  RefBase(const RefBase& other);
  RefBase(RefBase&& other) noexcept;
  RefBase& operator=(const RefBase& other) = default;
  RefBase& operator=(RefBase&& other) noexcept = default;
  ~RefBase() = default;

  Object* RawTarget() const { return IsSet() ? target_ : nullptr; }

 private:
  friend class CloneContext;
  void RegisterWithClone();

  Object* target_ = nullptr;
  std::shared_ptr<ObjectLife> life_;
};

/// A weak reference to a scene object, transform or component: it reads as
/// absent (null) from the moment its target is removed.
template <class T>
class Ref : public RefBase {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : RefBase(target) {}
  Ref(T& target) : RefBase(&target) {}
  template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
  Ref(const Ref<U>& other) : Ref(other.Get()) {}

  T* Get() const {
    static_assert(std::is_base_of_v<Object, T>, "Ref targets an Object");
    return static_cast<T*>(RawTarget());
  }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }

  friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }
};

}  // namespace platform
