#include "platform/scene/Ref.h"

#include "platform/scene/CloneContext.h"

namespace platform {

RefBase::RefBase(Object* target) : target_(target) {
  if (target_) life_ = target_->Life();
}

RefBase::RefBase(const RefBase& other) : target_(other.target_), life_(other.life_) {
  RegisterWithClone();
}

RefBase::RefBase(RefBase&& other) noexcept : target_(other.target_), life_(std::move(other.life_)) {
  other.target_ = nullptr;
  RegisterWithClone();
}

void RefBase::RegisterWithClone() {
  if (target_ && CloneContext::Current()) CloneContext::Current()->Collect(*this);
}

}  // namespace platform
