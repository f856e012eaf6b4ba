#include "platform/backends/sdl/SdlInput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/backends/sdl/SdlInputInternal.h"
#include "platform/input/InputNames.h"
#include "support/TestEngine.h"

namespace {

using platform::Input;
using platform::SdlInput;
using platform::SdlInputEvents;
using platform::Touch;
using platform::TouchPhase;
using platform::Vector2;
using testing_support::TestEngine;

SDL_Event Key(SDL_Keycode sym, SDL_Scancode code, bool down, bool repeat = false) {
  SDL_Event event{};
  event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.key.repeat = repeat ? 1 : 0;
  event.key.keysym.sym = sym;
  event.key.keysym.scancode = code;
  return event;
}

SDL_Event Motion(int x, int y, int xrel, int yrel, Uint32 which = 0) {
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  event.motion.which = which;
  event.motion.x = x;
  event.motion.y = y;
  event.motion.xrel = xrel;
  event.motion.yrel = yrel;
  return event;
}

SDL_Event MouseButton(Uint8 button, bool down, Uint32 which = 0) {
  SDL_Event event{};
  event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  event.button.which = which;
  event.button.button = button;
  event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  return event;
}

SDL_Event Wheel(float notches, bool flipped = false) {
  SDL_Event event{};
  event.type = SDL_MOUSEWHEEL;
  event.wheel.y = static_cast<Sint32>(std::clamp(notches, -1e6f, 1e6f));
  event.wheel.preciseY = notches;
  event.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
  return event;
}

SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event event{};
  event.type = type;
  event.tfinger.touchId = 1;
  event.tfinger.fingerId = id;
  event.tfinger.x = x;
  event.tfinger.y = y;
  return event;
}

SDL_Event PadAxis(SDL_JoystickID pad, SDL_GameControllerAxis axis, Sint16 value) {
  SDL_Event event{};
  event.type = SDL_CONTROLLERAXISMOTION;
  event.caxis.which = pad;
  event.caxis.axis = static_cast<Uint8>(axis);
  event.caxis.value = value;
  return event;
}

SDL_Event PadButton(SDL_JoystickID pad, SDL_GameControllerButton button, bool down) {
  SDL_Event event{};
  event.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
  event.cbutton.which = pad;
  event.cbutton.button = static_cast<Uint8>(button);
  event.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
  return event;
}

SDL_Event Window(SDL_WindowEventID what, int data1 = 0, int data2 = 0) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = static_cast<Uint8>(what);
  event.window.data1 = data1;
  event.window.data2 = data2;
  return event;
}

Sint16 Raw(float value) {
  return static_cast<Sint16>(value * 32767);
}

// A 1280 x 720 screen; each Frame() is one 1/60 s frame whose input step reads what was sent.
class SdlInputTest : public testing::Test {
 protected:
  void Send(const SDL_Event& event) { SdlInputEvents::Handle(sdl, event); }
  void Frame() { test.Frames(1); }
  Input& input() { return test->input(); }

  TestEngine test;
  SdlInput sdl{test->input(), test->screen()};
};

TEST_F(SdlInputTest, KeysReadByLowerCaseNameWithOneEdgeEach) {
  struct Case {
    SDL_Keycode sym;
    SDL_Scancode code;
    const char* name;
  };
  for (const Case& c :
       {Case{SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, "escape"},
        Case{SDLK_SPACE, SDL_SCANCODE_SPACE, "space"}, Case{SDLK_r, SDL_SCANCODE_R, "r"},
        Case{SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, "left shift"}}) {
    Send(Key(c.sym, c.code, true));
    Frame();
    EXPECT_TRUE(input().GetKeyDown(c.name)) << c.name;
    Send(Key(c.sym, c.code, true, true));
    Frame();
    EXPECT_TRUE(input().GetKey(c.name)) << c.name;
    EXPECT_FALSE(input().GetKeyDown(c.name)) << "a held key repeats without pressing again";
    Send(Key(c.sym, c.code, false));
    Frame();
    EXPECT_TRUE(input().GetKeyUp(c.name)) << c.name;
    Send(Key(c.sym, c.code, true, true));
    Frame();
    EXPECT_FALSE(input().GetKey(c.name)) << "a stray repeat after the release is no press";
  }
}

TEST_F(SdlInputTest, SpaceIsJump) {
  Send(Key(SDLK_SPACE, SDL_SCANCODE_SPACE, true));
  Frame();
  EXPECT_TRUE(input().GetButtonDown("Jump"));
  Send(Key(SDLK_SPACE, SDL_SCANCODE_SPACE, false));
  Frame();
  EXPECT_TRUE(input().GetButtonUp("Jump"));
}

TEST_F(SdlInputTest, WasdAndArrowsHoldTheMoveAxes) {
  struct Case {
    std::vector<SDL_Scancode> held;
    float horizontal;
    float vertical;
  };
  const Case cases[] = {
      {{SDL_SCANCODE_W}, 0, 1},
      {{SDL_SCANCODE_S}, 0, -1},
      {{SDL_SCANCODE_A}, -1, 0},
      {{SDL_SCANCODE_RIGHT}, 1, 0},
      {{SDL_SCANCODE_UP, SDL_SCANCODE_LEFT}, -1, 1},
      {{SDL_SCANCODE_A, SDL_SCANCODE_D}, 0, 0},
      {{SDL_SCANCODE_W, SDL_SCANCODE_UP}, 0, 1},
  };
  for (const Case& c : cases) {
    for (SDL_Scancode code : c.held) Send(Key(SDL_GetKeyFromScancode(code), code, true));
    test.Frames(3);
    EXPECT_EQ(input().GetAxis("Horizontal"), c.horizontal);
    EXPECT_EQ(input().GetAxis("Vertical"), c.vertical);
    for (SDL_Scancode code : c.held) Send(Key(SDL_GetKeyFromScancode(code), code, false));
    Frame();
    EXPECT_EQ(input().GetAxis("Horizontal"), 0);
    EXPECT_EQ(input().GetAxis("Vertical"), 0);
  }
  // Releasing one of two keys on the same side keeps the axis held.
  Send(Key(SDLK_w, SDL_SCANCODE_W, true));
  Send(Key(SDLK_UP, SDL_SCANCODE_UP, true));
  Send(Key(SDLK_w, SDL_SCANCODE_W, false));
  Frame();
  EXPECT_EQ(input().GetAxis("Vertical"), 1);
}

TEST_F(SdlInputTest, MouseMotionSumsWithinAFrameUpPositiveThenRests) {
  sdl.settings().mouseSensitivity = 0.5f;
  Send(Motion(10, 10, 3, 4));
  Send(Motion(12, 9, 2, -1));
  Frame();
  EXPECT_FLOAT_EQ(input().GetAxis("Mouse X"), 2.5f);
  EXPECT_FLOAT_EQ(input().GetAxis("Mouse Y"), -1.5f);
  Frame();
  EXPECT_EQ(input().GetAxis("Mouse X"), 0);
  EXPECT_EQ(input().GetAxis("Mouse Y"), 0);
}

TEST_F(SdlInputTest, MousePositionCountsFromTheBottomInScreenPixels) {
  Send(Motion(100, 20, 0, 0));
  Frame();
  EXPECT_EQ(input().mousePosition(), (Vector2{100, 700}));
  // A high-density window: SDL's coordinates are half the pixels.
  Send(Window(SDL_WINDOWEVENT_SIZE_CHANGED, 640, 360));
  Send(Motion(100, 20, 0, 0));
  Frame();
  EXPECT_EQ(input().mousePosition(), (Vector2{200, 680}));
}

TEST_F(SdlInputTest, MouseButtonsAreFireAndNumberedButtons) {
  struct Case {
    Uint8 button;
    int index;
    const char* name;
  };
  for (const Case& c : {Case{SDL_BUTTON_LEFT, 0, "Fire1"}, Case{SDL_BUTTON_RIGHT, 1, "Fire2"}}) {
    Send(MouseButton(c.button, true));
    Frame();
    EXPECT_TRUE(input().GetButtonDown(c.name));
    EXPECT_TRUE(input().GetMouseButtonDown(c.index));
    Send(MouseButton(c.button, false));
    Frame();
    EXPECT_TRUE(input().GetButtonUp(c.name));
    EXPECT_TRUE(input().GetMouseButtonUp(c.index));
  }
  // SDL's copy of a touch as a mouse is not a second press.
  Send(MouseButton(SDL_BUTTON_LEFT, true, SDL_TOUCH_MOUSEID));
  Send(Motion(5, 5, 40, 0, SDL_TOUCH_MOUSEID));
  Frame();
  EXPECT_FALSE(input().GetButton("Fire1"));
  EXPECT_EQ(input().GetAxis("Mouse X"), 0);
}

TEST_F(SdlInputTest, WheelNotchesScaleByTheStepAndFollowTheDirection) {
  Send(Wheel(1));
  Send(Wheel(2));
  Frame();
  EXPECT_FLOAT_EQ(input().GetAxis("Mouse ScrollWheel"), 0.3f);
  Send(Wheel(1, true));
  Frame();
  EXPECT_FLOAT_EQ(input().GetAxis("Mouse ScrollWheel"), -0.1f);
  Frame();
  EXPECT_EQ(input().GetAxis("Mouse ScrollWheel"), 0);
  Send(Wheel(1e30f));
  Frame();
  EXPECT_FLOAT_EQ(input().GetAxis("Mouse ScrollWheel"), 10) << "a garbled report is a long spin";
}

TEST_F(SdlInputTest, FireHeldByTwoDevicesStaysHeldUntilBothLetGo) {
  Send(MouseButton(SDL_BUTTON_LEFT, true));
  Send(PadAxis(0, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, Raw(1)));
  Frame();
  Send(MouseButton(SDL_BUTTON_LEFT, false));
  Frame();
  EXPECT_TRUE(input().GetButton("Fire1"));
  EXPECT_FALSE(input().GetButtonUp("Fire1"));
  Send(PadAxis(0, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0));
  Frame();
  EXPECT_TRUE(input().GetButtonUp("Fire1"));
}

// Touches

TEST_F(SdlInputTest, FingersGoThroughTheirPhasesInScreenPixels) {
  Send(Finger(SDL_FINGERDOWN, 77, 0.25f, 0.25f));
  Frame();
  ASSERT_EQ(input().touchCount(), 1);
  Touch touch = input().touches()[0];
  EXPECT_EQ(touch.fingerId, 0);
  EXPECT_EQ(touch.phase, TouchPhase::Began);
  EXPECT_EQ(touch.position, (Vector2{320, 540}));
  Frame();
  EXPECT_EQ(input().touches()[0].phase, TouchPhase::Stationary);
  Send(Finger(SDL_FINGERMOTION, 77, 0.3f, 0.25f));
  Send(Finger(SDL_FINGERMOTION, 77, 0.5f, 0.5f));
  Frame();
  touch = input().touches()[0];
  EXPECT_EQ(touch.phase, TouchPhase::Moved);
  EXPECT_EQ(touch.position, (Vector2{640, 360}));
  EXPECT_EQ(touch.deltaPosition, (Vector2{320, -180}));
  Frame();
  EXPECT_EQ(input().touches()[0].phase, TouchPhase::Stationary);
  EXPECT_EQ(input().touches()[0].deltaPosition, Vector2::Zero());
  Send(Finger(SDL_FINGERUP, 77, 0.5f, 0.5f));
  Frame();
  EXPECT_EQ(input().touches()[0].phase, TouchPhase::Ended);
  Frame();
  EXPECT_EQ(input().touchCount(), 0);
}

TEST_F(SdlInputTest, ATapWithinOneFrameBeginsThenEnds) {
  Send(Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f));
  Send(Finger(SDL_FINGERUP, 5, 0.5f, 0.5f));
  std::vector<TouchPhase> phases;
  for (int i = 0; i < 3; ++i) {
    Frame();
    for (const Touch& touch : input().touches()) phases.push_back(touch.phase);
  }
  EXPECT_EQ(phases, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Ended}));
}

TEST_F(SdlInputTest, FingerIdsAreSmallAndReusedOnceFree) {
  Send(Finger(SDL_FINGERDOWN, 900, 0.1f, 0.1f));
  Send(Finger(SDL_FINGERDOWN, 901, 0.9f, 0.9f));
  Frame();
  ASSERT_EQ(input().touchCount(), 2);
  EXPECT_EQ(input().touches()[0].fingerId, 0);
  EXPECT_EQ(input().touches()[1].fingerId, 1);
  Send(Finger(SDL_FINGERUP, 900, 0.1f, 0.1f));
  test.Frames(2);
  Send(Finger(SDL_FINGERDOWN, 902, 0.5f, 0.5f));
  Frame();
  ASSERT_EQ(input().touchCount(), 2);
  EXPECT_EQ(input().touches()[1].fingerId, 0);
  EXPECT_EQ(input().touches()[1].phase, TouchPhase::Began);
}

// Game controllers

TEST(SdlInputMappingTest, SticksHaveARadialDeadZoneAndReachFullDeflection) {
  struct Case {
    Vector2 raw;
    Vector2 mapped;
  };
  const Case cases[] = {
      {{0.15f, 0.1f}, {0, 0}},             // inside the zone on both axes
      {{0.2f, 0}, {0, 0}},                 // at its edge
      {{0.6f, 0}, {0.5f, 0}},              // halfway between the edge and full
      {{0, -1}, {0, -1}},                  // full
      {{0.3f, 0.4f}, {0.225f, 0.3f}},      // a diagonal keeps its direction
      {{1, 1}, {0.7071068f, 0.7071068f}},  // a square gate's corner is still full, not more
  };
  for (const Case& c : cases) {
    const Vector2 mapped = SdlInput::ApplyDeadZone(c.raw, 0.2f);
    EXPECT_NEAR(mapped.x, c.mapped.x, 1e-5) << c.raw.x << ", " << c.raw.y;
    EXPECT_NEAR(mapped.y, c.mapped.y, 1e-5) << c.raw.x << ", " << c.raw.y;
  }
  EXPECT_EQ(SdlInput::AxisValue(-32768), -1);
  EXPECT_EQ(SdlInput::AxisValue(32767), 1);
}

TEST(SdlInputMappingTest, TriggersPressAboveOneLevelAndReleaseBelowALowerOne) {
  const float pulls[] = {0.2f, 0.49f, 0.5f, 0.4f, 0.31f, 0.3f, 0.45f, 0.9f};
  const bool held[] = {false, false, true, true, true, false, false, true};
  bool wasHeld = false;
  for (std::size_t i = 0; i < std::size(pulls); ++i) {
    wasHeld = SdlInput::TriggerHeld(pulls[i], wasHeld, 0.5f, 0.3f);
    EXPECT_EQ(wasHeld, held[i]) << "pull " << pulls[i];
  }
}

TEST_F(SdlInputTest, TheLeftStickWalksWithTheKeys) {
  Send(PadAxis(3, SDL_CONTROLLER_AXIS_LEFTX, Raw(0.15f)));
  Frame();
  EXPECT_EQ(input().GetAxis("Horizontal"), 0) << "inside the dead zone";
  Send(PadAxis(3, SDL_CONTROLLER_AXIS_LEFTX, 0));
  Send(PadAxis(3, SDL_CONTROLLER_AXIS_LEFTY, Raw(-1)));
  Frame();
  EXPECT_NEAR(input().GetAxis("Vertical"), 1, 1e-4) << "pushed away is forward";
  Send(Key(SDLK_s, SDL_SCANCODE_S, true));
  Send(Key(SDLK_d, SDL_SCANCODE_D, true));
  Frame();
  EXPECT_NEAR(input().GetAxis("Vertical"), 0, 1e-4) << "the key and the stick cancel out";
  EXPECT_EQ(input().GetAxis("Horizontal"), 1);
  Send(PadAxis(3, SDL_CONTROLLER_AXIS_LEFTY, 0));
  Frame();
  EXPECT_EQ(input().GetAxis("Vertical"), -1);
}

TEST_F(SdlInputTest, TheRightStickLooksAtItsSpeedEveryFrameItIsHeld) {
  sdl.settings().stickLookSpeed = 60;  // one unit per 1/60 s frame at full deflection
  Send(PadAxis(0, SDL_CONTROLLER_AXIS_RIGHTX, Raw(1)));
  for (int frame = 0; frame < 3; ++frame) {
    Frame();
    EXPECT_NEAR(input().GetAxis("Mouse X"), 1, 1e-4);
  }
  test.Frames(1, 1.0 / 30);
  EXPECT_NEAR(input().GetAxis("Mouse X"), 2, 1e-4) << "a longer frame turns further";
  Send(PadAxis(0, SDL_CONTROLLER_AXIS_RIGHTX, 0));
  Send(PadAxis(0, SDL_CONTROLLER_AXIS_RIGHTY, Raw(0.6f)));
  Frame();
  EXPECT_EQ(input().GetAxis("Mouse X"), 0);
  EXPECT_NEAR(input().GetAxis("Mouse Y"), -0.5f, 1e-4) << "pulled back looks down";
}

TEST_F(SdlInputTest, TriggersFireAndZoomAndButtonsJumpAndPause) {
  Send(PadAxis(0, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, Raw(0.6f)));
  Send(PadAxis(0, SDL_CONTROLLER_AXIS_TRIGGERLEFT, Raw(0.9f)));
  Send(PadButton(0, SDL_CONTROLLER_BUTTON_A, true));
  Send(PadButton(0, SDL_CONTROLLER_BUTTON_START, true));
  Frame();
  EXPECT_TRUE(input().GetButtonDown("Fire1"));
  EXPECT_TRUE(input().GetButtonDown("Fire2"));
  EXPECT_TRUE(input().GetButtonDown("Jump"));
  EXPECT_TRUE(input().GetKeyDown("escape"));
  Send(PadAxis(0, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, Raw(0.4f)));
  Frame();
  EXPECT_TRUE(input().GetButton("Fire1")) << "easing off a little keeps firing";
  Send(PadAxis(0, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, Raw(0.1f)));
  Frame();
  EXPECT_TRUE(input().GetButtonUp("Fire1"));
}

TEST_F(SdlInputTest, AControllerPulledOutLetsGoOfEverythingItHeld) {
  Send(PadAxis(4, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, Raw(1)));
  Send(PadAxis(4, SDL_CONTROLLER_AXIS_LEFTX, Raw(1)));
  Send(PadButton(4, SDL_CONTROLLER_BUTTON_A, true));
  Frame();
  SDL_Event removed{};
  removed.type = SDL_CONTROLLERDEVICEREMOVED;
  removed.cdevice.which = 4;
  Send(removed);
  Frame();
  EXPECT_TRUE(input().GetButtonUp("Fire1"));
  EXPECT_TRUE(input().GetButtonUp("Jump"));
  EXPECT_EQ(input().GetAxis("Horizontal"), 0);
}

// Focus

TEST_F(SdlInputTest, LosingTheFocusReleasesEverythingHeld) {
  Send(MouseButton(SDL_BUTTON_LEFT, true));
  Send(Key(SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, true));
  Send(Key(SDLK_w, SDL_SCANCODE_W, true));
  Send(PadAxis(0, SDL_CONTROLLER_AXIS_TRIGGERLEFT, Raw(1)));
  Send(PadAxis(0, SDL_CONTROLLER_AXIS_RIGHTX, Raw(1)));
  Send(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f));
  Frame();
  Send(Window(SDL_WINDOWEVENT_FOCUS_LOST));
  Frame();
  EXPECT_TRUE(input().GetButtonUp("Fire1"));
  EXPECT_TRUE(input().GetMouseButtonUp(0));
  EXPECT_TRUE(input().GetButtonUp("Fire2"));
  EXPECT_TRUE(input().GetKeyUp("left shift"));
  EXPECT_EQ(input().GetAxis("Vertical"), 0);
  EXPECT_EQ(input().GetAxis("Mouse X"), 0);
  ASSERT_EQ(input().touchCount(), 1);
  EXPECT_EQ(input().touches()[0].phase, TouchPhase::Canceled);
  // Keys let go while away arrive as releases of keys no longer held: no edge.
  Send(Key(SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, false));
  Frame();
  EXPECT_FALSE(input().GetKeyUp("left shift"));
  EXPECT_EQ(input().touchCount(), 0);
}

// Cursor

TEST_F(SdlInputTest, TheCursorIsCapturedWhileTheGameAsks) {
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  input().SetCursorLocked(true);
  Frame();
  EXPECT_TRUE(SDL_GetRelativeMouseMode());
  input().SetCursorLocked(false);
  Frame();
  EXPECT_FALSE(SDL_GetRelativeMouseMode());
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST_F(SdlInputTest, NothingIsFedOnceItIsGone) {
  auto gone = std::make_unique<SdlInput>(test->input(), test->screen());
  SdlInputEvents::Handle(*gone, PadAxis(0, SDL_CONTROLLER_AXIS_RIGHTX, Raw(1)));
  Frame();
  EXPECT_NE(input().GetAxis("Mouse X"), 0);
  gone.reset();
  Frame();  // its feeder stays with the input and must find nothing
  EXPECT_EQ(input().GetAxis("Mouse X"), 0);
}

}  // namespace

namespace {

// A script may name only keys the window can report: every key SDL maps must
// be in the one table of names, in the lower case the window feeds.
TEST(SdlKeyNamesTest, EveryKeySdlMapsIsAKnownKeyName) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  int named = 0;
  for (int code = 0; code < SDL_NUM_SCANCODES; ++code) {
    std::string name = SDL_GetKeyName(SDL_GetKeyFromScancode(static_cast<SDL_Scancode>(code)));
    if (name.empty()) continue;
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    EXPECT_TRUE(platform::InputNames::IsKey(name)) << "'" << name << "'";
    ++named;
  }
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  EXPECT_GT(named, 100) << "the keymap was read";
}

}  // namespace
