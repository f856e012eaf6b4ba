#include "platform/backends/sdl/SdlInput.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "platform/backends/sdl/SdlInputInternal.h"
#include "platform/base/Log.h"
#include "platform/base/Mathf.h"
#include "platform/base/Screen.h"
#include "platform/input/Input.h"
#include "platform/input/Touch.h"
#include "platform/scene/Time.h"

namespace platform {
namespace {

// Who holds a control down, so that two devices on one name do not release
// each other: the keyboard, the mouse, or a controller (by instance id).
using Holder = std::int64_t;
constexpr Holder kKeyboard = -2;
constexpr Holder kMouse = -1;

// A wheel event beyond this many notches is a garbled report, not a spin.
constexpr float kMaximumNotches = 100;

// A stuck finger (its lift never reported) must not grow the list without bound.
constexpr std::size_t kMaximumFingers = 20;

std::string KeyName(SDL_Keycode key) {
  std::string name = SDL_GetKeyName(key);
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return name;
}

bool IsMoveKey(SDL_Scancode code) {
  switch (code) {
    case SDL_SCANCODE_W:
    case SDL_SCANCODE_A:
    case SDL_SCANCODE_S:
    case SDL_SCANCODE_D:
    case SDL_SCANCODE_UP:
    case SDL_SCANCODE_DOWN:
    case SDL_SCANCODE_LEFT:
    case SDL_SCANCODE_RIGHT:
      return true;
    default:
      return false;
  }
}

}  // namespace

class SdlInput::Impl {
 public:
  Impl(Input& input, const Screen& screen);
  ~Impl();
  Impl(const Impl&) = delete;
  Impl& operator=(const Impl&) = delete;

  void Handle(const SDL_Event& event);
  /// The frame's share, polled at the start of Input::Sample.
  void Feed(const Time& time);
  void ReleaseAll();
  void SetWindowSize(int width, int height);

  Settings settings;

 private:
  enum class Kind { Button, Key };
  using Control = std::pair<Kind, std::string>;
  // Raw readings, y up; mapped when used so that a settings change applies at once.
  struct Pad {
    Vector2 leftStick;
    Vector2 rightStick;
    bool fire1 = false;
    bool fire2 = false;
  };
  struct Finger {
    SDL_TouchID device;
    SDL_FingerID id;
    Touch touch;
    bool liftedUnseen = false;  // lifted before its Began was fed
  };

  // Keyboard and mouse
  void OnKey(const SDL_KeyboardEvent& key);
  void OnMouseMotion(const SDL_MouseMotionEvent& motion);
  void OnMouseButton(const SDL_MouseButtonEvent& button);
  void OnWheel(const SDL_MouseWheelEvent& wheel);
  void OnWindow(const SDL_WindowEvent& window);
  Vector2 ToPixels(int x, int y) const;

  // Game controllers
  void OnPadAdded(int deviceIndex);
  void OnPadRemoved(SDL_JoystickID id);
  void OnPadAxis(const SDL_ControllerAxisEvent& axis);
  void OnPadButton(const SDL_ControllerButtonEvent& button);
  void UpdateTriggers(SDL_JoystickID id, Pad& pad);
  Vector2 MappedSticks(Vector2 Pad::*stick) const;

  // Touch
  void OnFinger(const SDL_TouchFingerEvent& finger);
  Finger* FindFinger(const SDL_TouchFingerEvent& finger);
  int FreeFingerId() const;
  void FeedTouches();

  // Shared
  void Hold(Kind kind, const std::string& name, Holder holder, bool down);
  void Send(const Control& control, bool down);
  void UpdateMoveAxes();
  void ApplyCursorLock();

  Input& input_;
  const Screen& screen_;
  int windowWidth_ = 0;  // 0: the same as the screen's pixels
  int windowHeight_ = 0;
  bool controllersOpen_ = false;
  std::map<SDL_JoystickID, SDL_GameController*> controllers_;
  std::map<SDL_JoystickID, Pad> pads_;
  std::map<Control, std::set<Holder>> holders_;
  std::set<int> mouseButtons_;
  std::set<SDL_Scancode> moveKeys_;
  Vector2 moveAxes_;  // as last fed
  std::vector<Finger> fingers_;
  bool touchesChanged_ = false;
  std::optional<bool> cursorLocked_;  // as last applied
};

SdlInput::Impl::Impl(Input& input, const Screen& screen) : input_(input), screen_(screen) {
  controllersOpen_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  if (!controllersOpen_) {
    Log::Write(fmt::format("Input: no game controllers ({})", SDL_GetError()));
  }
}

SdlInput::Impl::~Impl() {
  for (auto& [id, controller] : controllers_) SDL_GameControllerClose(controller);
  if (controllersOpen_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlInput::Impl::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      OnKey(event.key);
      break;
    case SDL_MOUSEMOTION:
      OnMouseMotion(event.motion);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      OnMouseButton(event.button);
      break;
    case SDL_MOUSEWHEEL:
      OnWheel(event.wheel);
      break;
    case SDL_WINDOWEVENT:
      OnWindow(event.window);
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      ReleaseAll();
      break;
    case SDL_CONTROLLERDEVICEADDED:
      OnPadAdded(event.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      OnPadRemoved(event.cdevice.which);
      break;
    case SDL_CONTROLLERAXISMOTION:
      OnPadAxis(event.caxis);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      OnPadButton(event.cbutton);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      OnFinger(event.tfinger);
      break;
    default:
      break;
  }
}

void SdlInput::Impl::Feed(const Time& time) {
  FeedTouches();
  const Vector2 look = MappedSticks(&Pad::rightStick);
  const float scale = settings.stickLookSpeed * time.unscaledDeltaTime();
  if (look.x != 0) input_.AddAxisMotion("Mouse X", look.x * scale);
  if (look.y != 0) input_.AddAxisMotion("Mouse Y", look.y * scale);
  ApplyCursorLock();
}

void SdlInput::Impl::ReleaseAll() {
  for (auto& [control, holders] : holders_) {
    if (!holders.empty()) Send(control, false);
    holders.clear();
  }
  for (int button : mouseButtons_) input_.SetMouseButton(button, false);
  mouseButtons_.clear();
  moveKeys_.clear();
  for (auto& [id, pad] : pads_) pad = {};
  UpdateMoveAxes();
  for (Finger& finger : fingers_) {
    finger.touch.phase = TouchPhase::Canceled;
    finger.touch.deltaPosition = {};
    finger.liftedUnseen = false;
  }
  touchesChanged_ = touchesChanged_ || !fingers_.empty();
}

void SdlInput::Impl::SetWindowSize(int width, int height) {
  if (width <= 0 || height <= 0) return;
  windowWidth_ = width;
  windowHeight_ = height;
}

// Keyboard and mouse

void SdlInput::Impl::OnKey(const SDL_KeyboardEvent& key) {
  if (key.repeat) return;
  const bool down = key.type == SDL_KEYDOWN;
  if (const std::string name = KeyName(key.keysym.sym); !name.empty()) {
    Hold(Kind::Key, name, kKeyboard, down);
  }
  if (key.keysym.sym == SDLK_SPACE) Hold(Kind::Button, "Jump", kKeyboard, down);
  if (IsMoveKey(key.keysym.scancode)) {
    if (down) {
      moveKeys_.insert(key.keysym.scancode);
    } else {
      moveKeys_.erase(key.keysym.scancode);
    }
    UpdateMoveAxes();
  }
}

void SdlInput::Impl::OnMouseMotion(const SDL_MouseMotionEvent& motion) {
  if (motion.which == SDL_TOUCH_MOUSEID) return;  // touches arrive as fingers
  input_.SetMousePosition(ToPixels(motion.x, motion.y));
  const float sensitivity = settings.mouseSensitivity;
  if (motion.xrel != 0) input_.AddAxisMotion("Mouse X", motion.xrel * sensitivity);
  if (motion.yrel != 0)
    input_.AddAxisMotion("Mouse Y", -static_cast<float>(motion.yrel) * sensitivity);
}

void SdlInput::Impl::OnMouseButton(const SDL_MouseButtonEvent& button) {
  if (button.which == SDL_TOUCH_MOUSEID) return;
  const bool down = button.type == SDL_MOUSEBUTTONDOWN;
  input_.SetMousePosition(ToPixels(button.x, button.y));
  // The usual numbering: 0 left, 1 right, 2 middle.
  int index = -1;
  if (button.button == SDL_BUTTON_LEFT) index = 0;
  if (button.button == SDL_BUTTON_RIGHT) index = 1;
  if (button.button == SDL_BUTTON_MIDDLE) index = 2;
  if (index < 0) return;
  if (down ? mouseButtons_.insert(index).second : mouseButtons_.erase(index) > 0) {
    input_.SetMouseButton(index, down);
  }
  if (index == 0) Hold(Kind::Button, "Fire1", kMouse, down);
  if (index == 1) Hold(Kind::Button, "Fire2", kMouse, down);
}

void SdlInput::Impl::OnWheel(const SDL_MouseWheelEvent& wheel) {
  if (wheel.which == SDL_TOUCH_MOUSEID) return;
  if (!std::isfinite(wheel.preciseY)) return;
  float notches = std::clamp(wheel.preciseY, -kMaximumNotches, kMaximumNotches);
  if (wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
  if (notches != 0) input_.AddAxisMotion("Mouse ScrollWheel", notches * settings.wheelStep);
}

void SdlInput::Impl::OnWindow(const SDL_WindowEvent& window) {
  if (window.event == SDL_WINDOWEVENT_FOCUS_LOST) ReleaseAll();
  if (window.event == SDL_WINDOWEVENT_SIZE_CHANGED) SetWindowSize(window.data1, window.data2);
}

Vector2 SdlInput::Impl::ToPixels(int x, int y) const {
  const auto width = static_cast<float>(screen_.width());
  const auto height = static_cast<float>(screen_.height());
  const float scaleX = windowWidth_ > 0 ? width / static_cast<float>(windowWidth_) : 1;
  const float scaleY = windowHeight_ > 0 ? height / static_cast<float>(windowHeight_) : 1;
  return {static_cast<float>(x) * scaleX, height - static_cast<float>(y) * scaleY};
}

// Game controllers

void SdlInput::Impl::OnPadAdded(int deviceIndex) {
  if (!controllersOpen_ || !SDL_IsGameController(deviceIndex)) return;
  SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
  if (!controller) {
    Log::Write(
        fmt::format("Input: game controller {} failed to open ({})", deviceIndex, SDL_GetError()));
    return;
  }
  const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
  if (!controllers_.emplace(id, controller).second) {
    SDL_GameControllerClose(controller);  // already open: drop the second reference
    return;
  }
  const char* name = SDL_GameControllerName(controller);
  Log::Write(fmt::format("Input: game controller \"{}\" connected", name ? name : "unnamed"));
}

void SdlInput::Impl::OnPadRemoved(SDL_JoystickID id) {
  if (auto pad = pads_.find(id); pad != pads_.end()) {
    pad->second = {};
    UpdateTriggers(id, pad->second);
    pads_.erase(pad);
  }
  Hold(Kind::Button, "Jump", id, false);
  Hold(Kind::Key, "escape", id, false);
  UpdateMoveAxes();
  if (auto controller = controllers_.find(id); controller != controllers_.end()) {
    SDL_GameControllerClose(controller->second);
    controllers_.erase(controller);
  }
}

void SdlInput::Impl::OnPadAxis(const SDL_ControllerAxisEvent& axis) {
  Pad& pad = pads_[axis.which];
  const float value = AxisValue(axis.value);
  // SDL's sticks read positive downwards; ours read positive up.
  switch (axis.axis) {
    case SDL_CONTROLLER_AXIS_LEFTX:
      pad.leftStick.x = value;
      break;
    case SDL_CONTROLLER_AXIS_LEFTY:
      pad.leftStick.y = -value;
      break;
    case SDL_CONTROLLER_AXIS_RIGHTX:
      pad.rightStick.x = value;
      break;
    case SDL_CONTROLLER_AXIS_RIGHTY:
      pad.rightStick.y = -value;
      break;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
      pad.fire2 = TriggerHeld(value, pad.fire2, settings.triggerPress, settings.triggerRelease);
      break;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
      pad.fire1 = TriggerHeld(value, pad.fire1, settings.triggerPress, settings.triggerRelease);
      break;
    default:
      return;
  }
  UpdateTriggers(axis.which, pad);
  UpdateMoveAxes();
}

void SdlInput::Impl::UpdateTriggers(SDL_JoystickID id, Pad& pad) {
  Hold(Kind::Button, "Fire1", id, pad.fire1);
  Hold(Kind::Button, "Fire2", id, pad.fire2);
}

void SdlInput::Impl::OnPadButton(const SDL_ControllerButtonEvent& button) {
  const bool down = button.type == SDL_CONTROLLERBUTTONDOWN;
  if (button.button == SDL_CONTROLLER_BUTTON_A) Hold(Kind::Button, "Jump", button.which, down);
  if (button.button == SDL_CONTROLLER_BUTTON_START) Hold(Kind::Key, "escape", button.which, down);
}

Vector2 SdlInput::Impl::MappedSticks(Vector2 Pad::*stick) const {
  Vector2 sum;
  for (const auto& [id, pad] : pads_) sum = sum + ApplyDeadZone(pad.*stick, settings.stickDeadZone);
  return {std::clamp(sum.x, -1.0f, 1.0f), std::clamp(sum.y, -1.0f, 1.0f)};
}

// Touch

void SdlInput::Impl::OnFinger(const SDL_TouchFingerEvent& event) {
  if (event.touchId == SDL_MOUSE_TOUCHID) return;  // the mouse, already read as the mouse
  if (!std::isfinite(event.x) || !std::isfinite(event.y) || !std::isfinite(event.dx) ||
      !std::isfinite(event.dy)) {
    return;
  }
  const auto width = static_cast<float>(screen_.width());
  const auto height = static_cast<float>(screen_.height());
  // SDL's normalised coordinates run down from the top-left corner.
  const Vector2 position{Mathf::Clamp01(event.x) * width, (1 - Mathf::Clamp01(event.y)) * height};
  Finger* finger = FindFinger(event);
  if (event.type == SDL_FINGERDOWN) {
    if (finger || fingers_.size() >= kMaximumFingers) return;
    fingers_.push_back({event.touchId, event.fingerId, {FreeFingerId(), position, {}}});
  } else if (!finger || finger->liftedUnseen || finger->touch.phase == TouchPhase::Ended ||
             finger->touch.phase == TouchPhase::Canceled) {
    return;
  } else {
    Touch& touch = finger->touch;
    if (touch.phase != TouchPhase::Began) {
      touch.deltaPosition = touch.deltaPosition + (position - touch.position);
      touch.phase = TouchPhase::Moved;
    }
    touch.position = position;
    if (event.type == SDL_FINGERUP) {
      // A finger that lands and lifts within one frame still reads as landed first.
      if (touch.phase == TouchPhase::Began) {
        finger->liftedUnseen = true;
      } else {
        touch.phase = TouchPhase::Ended;
      }
    }
  }
  touchesChanged_ = true;
}

SdlInput::Impl::Finger* SdlInput::Impl::FindFinger(const SDL_TouchFingerEvent& event) {
  for (Finger& finger : fingers_) {
    if (finger.device == event.touchId && finger.id == event.fingerId) return &finger;
  }
  return nullptr;
}

int SdlInput::Impl::FreeFingerId() const {
  // Small ids, reused once free, as phones number their fingers.
  for (int id = 0;; ++id) {
    const bool taken = std::any_of(fingers_.begin(), fingers_.end(), [&](const Finger& finger) {
      return finger.touch.fingerId == id;
    });
    if (!taken) return id;
  }
}

void SdlInput::Impl::FeedTouches() {
  if (!std::exchange(touchesChanged_, false)) return;  // Input rests them as below
  std::vector<Touch> touches;
  for (const Finger& finger : fingers_) touches.push_back(finger.touch);
  input_.SetTouches(std::move(touches));
  // What Input does with unreported fingers, so that the two agree next frame.
  std::erase_if(fingers_, [](const Finger& finger) {
    return finger.touch.phase == TouchPhase::Ended || finger.touch.phase == TouchPhase::Canceled;
  });
  for (Finger& finger : fingers_) {
    finger.touch.deltaPosition = {};
    finger.touch.phase = finger.liftedUnseen ? TouchPhase::Ended : TouchPhase::Stationary;
    touchesChanged_ = touchesChanged_ || finger.liftedUnseen;
    finger.liftedUnseen = false;
  }
}

// Shared

void SdlInput::Impl::Hold(Kind kind, const std::string& name, Holder holder, bool down) {
  auto found = holders_.find(Control{kind, name});
  if (found == holders_.end()) {
    if (!down) return;
    found = holders_.emplace(Control{kind, name}, std::set<Holder>{}).first;
  }
  std::set<Holder>& holders = found->second;
  const bool wasHeld = !holders.empty();
  if (down) {
    holders.insert(holder);
  } else {
    holders.erase(holder);
  }
  if (wasHeld != !holders.empty()) Send(found->first, !wasHeld);
}

void SdlInput::Impl::Send(const Control& control, bool down) {
  if (control.first == Kind::Button) {
    input_.SetButton(control.second, down);
  } else {
    input_.SetKey(control.second, down);
  }
}

void SdlInput::Impl::UpdateMoveAxes() {
  const auto held = [&](SDL_Scancode a, SDL_Scancode b) {
    return moveKeys_.contains(a) || moveKeys_.contains(b) ? 1.0f : 0.0f;
  };
  const Vector2 keys{
      held(SDL_SCANCODE_D, SDL_SCANCODE_RIGHT) - held(SDL_SCANCODE_A, SDL_SCANCODE_LEFT),
      held(SDL_SCANCODE_W, SDL_SCANCODE_UP) - held(SDL_SCANCODE_S, SDL_SCANCODE_DOWN)};
  const Vector2 sticks = MappedSticks(&Pad::leftStick);
  const Vector2 axes{std::clamp(keys.x + sticks.x, -1.0f, 1.0f),
                     std::clamp(keys.y + sticks.y, -1.0f, 1.0f)};
  // Fed only on change, so that another source's values are not overwritten every frame.
  if (axes.x != moveAxes_.x) input_.SetAxis("Horizontal", axes.x);
  if (axes.y != moveAxes_.y) input_.SetAxis("Vertical", axes.y);
  moveAxes_ = axes;
}

void SdlInput::Impl::ApplyCursorLock() {
  const bool locked = input_.cursorLocked();
  if (cursorLocked_ == locked || !SDL_WasInit(SDL_INIT_VIDEO)) return;
  // Relative mode hides the cursor and reports motion past the window's edges.
  if (SDL_SetRelativeMouseMode(locked ? SDL_TRUE : SDL_FALSE) != 0) {
    Log::Write(fmt::format("Input: cursor capture unavailable ({})", SDL_GetError()));
  }
  cursorLocked_ = locked;  // tried once either way: a refusal is not retried every frame
}

// SdlInput

SdlInput::SdlInput(Input& input, const Screen& screen)
    : impl_(std::make_shared<Impl>(input, screen)) {
  input.AddFeeder([weak = std::weak_ptr<Impl>(impl_)](Input&, const Time& time) {
    if (const std::shared_ptr<Impl> impl = weak.lock()) impl->Feed(time);
  });
}

SdlInput::~SdlInput() = default;

SdlInput::Settings& SdlInput::settings() {
  return impl_->settings;
}

void SdlInput::SetWindowSize(int width, int height) {
  impl_->SetWindowSize(width, height);
}

void SdlInput::ReleaseAll() {
  impl_->ReleaseAll();
}

float SdlInput::AxisValue(std::int16_t raw) {
  return std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
}

Vector2 SdlInput::ApplyDeadZone(Vector2 stick, float deadZone) {
  const float length = stick.Magnitude();
  const float zone = Mathf::Clamp01(deadZone);
  if (length <= zone || zone >= 1) return Vector2::Zero();
  const float rescaled = (std::min(length, 1.0f) - zone) / (1 - zone);
  return stick * (rescaled / length);
}

bool SdlInput::TriggerHeld(float pull, bool wasHeld, float press, float release) {
  return wasHeld ? pull > std::min(release, press) : pull >= press;
}

void SdlInputEvents::Handle(SdlInput& input, const SDL_Event& event) {
  input.impl_->Handle(event);
}

}  // namespace platform
