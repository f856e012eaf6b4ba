#include "bulletcam/camoff.h"

#include "platform/scene/GameObject.h"

namespace bulletcam {

const platform::ComponentOperations& camoff::Operations() const {
  static const platform::ComponentOperations table{
      {platform::ComponentOperations::Op("Off", &camoff::Off)}, &Component::Operations()};
  return table;
}

void camoff::Start() {
  CallLater("Off", kLifetime);
}

void camoff::Off() {
  gameObject().SetActive(false);
}

}  // namespace bulletcam
