#pragma once

#include <map>

#include "platform/base/Vector2.h"
#include "platform/scene/Component.h"

namespace platform {

class Input;

/// Touch controls that feed the names a keyboard and mouse would: a fire
/// button ("Fire1"), a zoom button ("Fire2"), a look region where a finger's
/// drag is "Mouse X" / "Mouse Y" motion, and a virtual stick that holds
/// "Horizontal" / "Vertical" while its finger is down.
///
/// A finger belongs to the region it lands in until it lifts, wherever it
/// slides. Its Update reads this frame's touches and feeds the input for the
/// next frame: one frame of latency, in exchange for a state that every
/// reader sees the same for a whole frame, whatever their update order.
class OnScreenControls : public Cloneable<OnScreenControls> {
 public:
  /// A rectangle in normalised screen coordinates: 0 to 1 across and up from the bottom-left.
  struct Region {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
    bool Contains(Vector2 point) const {
      return point.x >= x && point.x < x + width && point.y >= y && point.y < y + height;
    }
  };

  // Scene-set layout. Where regions overlap the first listed wins.
  Region fireButton{0.82f, 0.12f, 0.14f, 0.25f};
  Region zoomButton{0.82f, 0.45f, 0.14f, 0.2f};
  Region stickRegion{0.0f, 0.0f, 0.35f, 0.6f};
  Region lookRegion{0.35f, 0.0f, 0.65f, 1.0f};
  /// Look axis units per screen height of drag, so that a swipe feels the same
  /// at every resolution.
  float lookSensitivity = 100;
  /// Screen heights of drag from where the stick's finger landed for a full deflection.
  float stickRadius = 0.1f;

 private:
  enum class Role { None, Fire, Zoom, Stick, Look };
  struct Finger {
    Role role = Role::None;
    Vector2 origin;
    Vector2 last;
  };
  // Engine state: a template copy starts with no fingers and nothing held.
  struct Fingers {
    Fingers() = default;
    Fingers(const Fingers&) {}
    Fingers& operator=(const Fingers&) = delete;
    std::map<int, Finger> byId;
    bool fireHeld = false;
    bool zoomHeld = false;
    Vector2 stick;
  };

  void Update() override;
  void OnDisable() override;

  Role RoleAt(Vector2 normalised) const;
  void Track(const Finger& finger, Vector2 position, float screenHeight, Input& input,
             Vector2& stick) const;
  void Feed(Input& input, bool fire, bool zoom, Vector2 stick);

  Fingers fingers_;
};

}  // namespace platform
