#pragma once

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Vector2.h"
#include "platform/base/Vector3.h"
#include "platform/input/Touch.h"

namespace platform {

struct EngineSide;

class Time;

/// Named axes and buttons ("Mouse X", "Horizontal", "Fire1", ...), keys,
/// mouse buttons and touches. Every source (the window, on-screen touch
/// controls, a script) feeds the same names; the game reads one state per
/// frame, taken in at the frame's input step.
class Input {
 public:
  using Feeder = std::function<void(Input& input, const Time& time)>;

  // Reading, for the game.
  /// A held axis value plus what moved this frame (mouse motion, wheel).
  float GetAxis(std::string_view name) const;
  bool GetButton(std::string_view name) const { return Held(buttons_, name); }
  bool GetButtonDown(std::string_view name) const { return Pressed(buttons_, name); }
  bool GetButtonUp(std::string_view name) const { return Released(buttons_, name); }
  bool GetKey(std::string_view key) const { return Held(keys_, key); }
  bool GetKeyDown(std::string_view key) const { return Pressed(keys_, key); }
  bool GetKeyUp(std::string_view key) const { return Released(keys_, key); }
  bool GetMouseButton(int button) const { return Held(buttons_, MouseName(button)); }
  bool GetMouseButtonDown(int button) const { return Pressed(buttons_, MouseName(button)); }
  bool GetMouseButtonUp(int button) const { return Released(buttons_, MouseName(button)); }
  /// Pixels from the bottom-left corner.
  Vector2 mousePosition() const { return mousePosition_; }
  int touchCount() const { return static_cast<int>(touches_.size()); }
  /// The touch at that index, or null (with a log line) when there is none.
  const Touch* GetTouch(int index) const;
  const std::vector<Touch>& touches() const { return touches_; }
  /// A world point the look controller turns the view to, while one is set.
  const std::optional<Vector3>& lookTarget() const { return lookTarget_; }

  // Cursor
  /// Whether the game asks for the mouse captured (play) rather than free (menus);
  /// the window honours it.
  bool cursorLocked() const { return cursorLocked_; }
  void SetCursorLocked(bool locked) { cursorLocked_ = locked; }

  // Feeding, for input sources. Everything takes effect at the next Sample,
  // so that every reader sees the same state for the whole frame.
  /// Sets an axis that holds its value until set again (a stick, a key pair).
  void SetAxis(std::string_view name, float value) { pendingAxes_[std::string(name)] = value; }
  /// Adds to an axis that counts motion within one frame (mouse, wheel).
  void AddAxisMotion(std::string_view name, float delta) {
    pendingMotion_[std::string(name)] += delta;
  }
  void SetButton(std::string_view name, bool down) { Queue(Kind::Button, std::string(name), down); }
  void SetKey(std::string_view key, bool down) { Queue(Kind::Key, std::string(key), down); }
  void SetMouseButton(int button, bool down) { SetButton(MouseName(button), down); }
  void SetMousePosition(Vector2 position) { pendingMousePosition_ = position; }
  /// The fingers of the next frame. Fingers not fed again carry on as stationary,
  /// and ended or cancelled ones are gone a frame later.
  void SetTouches(std::vector<Touch> touches) {
    pendingTouches_ = std::move(touches);
    touchesFed_ = true;
  }
  /// Null clears it.
  void SetLookTarget(std::optional<Vector3> point) { pendingLookTarget_ = point; }
  /// A source polled at the start of every Sample, before the state is taken in.
  void AddFeeder(Feeder feeder) { feeders_.push_back(std::move(feeder)); }

  /// The frame's input step: polls the feeders, then makes what arrived the
  /// state of this frame. A press and a release that arrive between two
  /// frames read as down on one frame and up on the next, never lost.
  void Sample(const Time& time, const EngineSide&);

 private:
  enum class Kind { Button, Key };
  struct Change {
    Kind kind;
    std::string name;
    bool down;
  };
  struct State {
    bool held = false;
    bool pressed = false;   // went down this frame
    bool released = false;  // went up this frame
  };
  using States = std::map<std::string, State, std::less<>>;

  static std::string MouseName(int button) { return "mouse " + std::to_string(button); }
  static bool Held(const States& states, std::string_view name);
  static bool Pressed(const States& states, std::string_view name);
  static bool Released(const States& states, std::string_view name);
  void Queue(Kind kind, std::string name, bool down) {
    pending_.push_back({kind, std::move(name), down});
  }
  void ApplyChanges();
  void TakeInTouches();

  std::deque<Feeder> feeders_;  // a deque: a feeder may add another while it runs
  std::vector<Change> pending_;
  std::map<std::string, float, std::less<>> heldAxes_;
  std::map<std::string, float, std::less<>> pendingAxes_;
  std::map<std::string, float, std::less<>> pendingMotion_;
  std::map<std::string, float, std::less<>> frameMotion_;
  States buttons_;
  States keys_;
  Vector2 mousePosition_;
  Vector2 pendingMousePosition_;
  std::vector<Touch> touches_;
  std::vector<Touch> pendingTouches_;
  bool touchesFed_ = false;
  std::optional<Vector3> lookTarget_;
  std::optional<Vector3> pendingLookTarget_;
  bool cursorLocked_ = false;
};

}  // namespace platform
