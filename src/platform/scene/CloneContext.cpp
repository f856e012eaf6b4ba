#include "platform/scene/CloneContext.h"

#include "platform/scene/Ref.h"

namespace platform {

thread_local CloneContext* CloneContext::current_ = nullptr;

CloneContext::CloneContext() : previous_(current_) {
  current_ = this;
}

CloneContext::~CloneContext() {
  current_ = previous_;
}

void CloneContext::Retarget() {
  for (RefBase* ref : refs_) {
    auto found = copies_.find(ref->target_);
    if (found == copies_.end()) continue;
    ref->target_ = found->second;
    ref->life_ = found->second->Life();
  }
  refs_.clear();
}

}  // namespace platform
