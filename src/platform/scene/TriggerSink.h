#pragma once

namespace platform {

class Collider;
class GameObject;

/// Where the physics world delivers trigger contacts after a step.
class TriggerSink {
 public:
  /// Calls OnTriggerEnter or OnTriggerExit on the components of an active object.
  virtual void SendTrigger(GameObject& object, Collider& other, bool entered) = 0;

 protected:
  ~TriggerSink() = default;
};

}  // namespace platform
