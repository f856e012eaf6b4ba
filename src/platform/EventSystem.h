#pragma once

namespace platform {

class Engine;

/// Routes pointer presses and clicks to the user-interface widgets.
class EventSystem {
 public:
  explicit EventSystem(Engine& engine);
  void Update();

 private:
  Engine& engine_;
};

}  // namespace platform
