#pragma once

#include <string>

#include "platform/scene/Component.h"

namespace promo {

/// The scene component that runs a NetworkHandler's wait and receives its one result.
class BrevoltNetworkHandlerDelegate : public platform::Component {
 public:
  virtual void NetworkCallFailure(const std::string& errorMsg) = 0;
  virtual void NetworkCallSuccess(const std::string& data) = 0;

 protected:
  BrevoltNetworkHandlerDelegate() = default;
  BrevoltNetworkHandlerDelegate(const BrevoltNetworkHandlerDelegate&) = default;
};

}  // namespace promo
