#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/backends/sdl/Window.h"

#include <GL/glcorearb.h>
#include <SDL.h>

#include <array>
#include <cstdlib>
#include <string_view>

#include "platform/backends/gl/ClearPresenter.h"
#include "platform/backends/sdl/SdlEvent.h"
#include "platform/render/Camera.h"
#include "support/GlLeakPause.h"
#include "support/OffscreenDriver.h"
#include "support/TestEngine.h"

namespace {

using platform::Window;
using platform::WindowChange;
using Kind = WindowChange::Kind;

// Every window here opens hidden on SDL's offscreen (EGL) driver, display or not.
class WindowTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!testing_support::OffscreenDriverBuiltIn()) GTEST_SKIP() << "this SDL has no offscreen video driver";
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
  }

  std::unique_ptr<Window> Open(Window::ContextKind kind = Window::ContextKind::DesktopCore33) {
    Window::Settings settings;
    settings.width = 160;
    settings.height = 120;
    settings.hidden = true;
    settings.contextKind = kind;
    std::string error;
    std::unique_ptr<Window> window;
    {
      testing_support::GlLeakPause pause;
      window = Window::Create(settings, &error);
    }
    EXPECT_NE(window, nullptr) << error;
    return window;
  }

  static std::vector<WindowChange> Pump(Window& window) {
    std::vector<WindowChange> changes;
    window.PumpEvents([&](const WindowChange& change) { changes.push_back(change); });
    return changes;
  }
};

std::array<std::uint8_t, 4> PixelAt(Window& window, int x, int y) {
  auto readPixels = reinterpret_cast<PFNGLREADPIXELSPROC>(window.glLoader()("glReadPixels"));
  std::array<std::uint8_t, 4> pixel{};
  readPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());
  return pixel;
}

TEST_F(WindowTest, BothContextKindsClearToTheMainCameraBackground) {
  for (const Window::ContextKind kind :
       {Window::ContextKind::DesktopCore33, Window::ContextKind::Gles30}) {
    const bool gles = kind == Window::ContextKind::Gles30;
    SCOPED_TRACE(gles ? "GLES 3.0" : "GL 3.3 core");
    std::unique_ptr<Window> window = Open(kind);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->isGles(), gles);
    EXPECT_EQ(window->glVersion().starts_with("OpenGL ES"), gles) << window->glVersion();
    EXPECT_EQ(window->drawableSize().width, 160);
    EXPECT_EQ(window->drawableSize().height, 120);

    testing_support::TestEngine test;
    platform::GameObject& object = test->CreateObject("Camera");
    object.SetTag("MainCamera");
    object.AddComponent<platform::Camera>().SetBackgroundColor({0.2f, 0.4f, 0.6f});
    platform::ClearPresenter presenter(*window);
    presenter.Present(test->presentFrame());
    EXPECT_THAT(PixelAt(*window, 80, 60), testing::ElementsAre(51, 102, 153, 255));
    EXPECT_THAT(PixelAt(*window, 0, 119), testing::ElementsAre(51, 102, 153, 255));
    window->SwapBuffers();
  }
}

TEST_F(WindowTest, WithoutAMainCameraTheWindowClearsToBlack) {
  std::unique_ptr<Window> window = Open();
  ASSERT_NE(window, nullptr);
  testing_support::TestEngine test;
  platform::ClearPresenter presenter(*window);
  presenter.Present(test->presentFrame());
  EXPECT_THAT(PixelAt(*window, 10, 10), testing::ElementsAre(0, 0, 0, 255));
}

TEST_F(WindowTest, RefusesASizeThatIsNotPositive) {
  Window::Settings settings;
  settings.width = 0;
  settings.hidden = true;
  std::string error;
  EXPECT_EQ(Window::Create(settings, &error), nullptr);
  EXPECT_THAT(error, testing::HasSubstr("size"));
}

void Push(SDL_Event event) {
  ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

SDL_Event WindowEvent(std::uint8_t what) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = what;
  return event;
}

SDL_Event KeyDown(SDL_Keycode key, bool repeat) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.keysym.sym = key;
  event.key.repeat = repeat ? 1 : 0;
  return event;
}

TEST_F(WindowTest, PumpedEventsBecomeWindowChangesInOrder) {
  std::unique_ptr<Window> window = Open();
  ASSERT_NE(window, nullptr);
  Pump(*window);  // whatever opening the window queued
  const std::uint32_t id = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
  SDL_Event lost = WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  lost.window.windowID = id;
  SDL_Event gained = WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  gained.window.windowID = id;
  SDL_Event otherWindow = WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  otherWindow.window.windowID = id + 1;
  SDL_Event close = WindowEvent(SDL_WINDOWEVENT_CLOSE);
  close.window.windowID = id;
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  for (const SDL_Event& event : {lost, otherWindow, gained, KeyDown(SDLK_F11, false),
                                 KeyDown(SDLK_F11, true), KeyDown(SDLK_a, false), close, quit}) {
    Push(event);
  }
  std::vector<Kind> kinds;
  for (const WindowChange& change : Pump(*window)) kinds.push_back(change.kind);
  EXPECT_THAT(kinds, testing::ElementsAre(Kind::FocusLost, Kind::FocusGained,
                                          Kind::FullscreenToggleRequested, Kind::CloseRequested,
                                          Kind::CloseRequested));
}

TEST_F(WindowTest, AResizeReportsTheNewDrawableSize) {
  std::unique_ptr<Window> window = Open();
  ASSERT_NE(window, nullptr);
  Pump(*window);
  SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), 320, 200);
  const std::vector<WindowChange> changes = Pump(*window);
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0].kind, Kind::Resized);
  EXPECT_EQ(changes[0].width, 320);
  EXPECT_EQ(changes[0].height, 200);
  EXPECT_EQ(window->drawableSize().width, 320);
}

// Counts the events it sees, and can take another listener off the window mid-pump.
class CountingListener : public platform::WindowEventListener {
 public:
  void OnEvent(const platform::SdlEvent& event) override {
    if (event.sdl.type == SDL_USEREVENT) ++seen;
    if (window && victim) window->RemoveListener(*victim);
  }
  int seen = 0;
  Window* window = nullptr;
  WindowEventListener* victim = nullptr;
};

TEST_F(WindowTest, ListenersSeeEveryEventUntilRemoved) {
  std::unique_ptr<Window> window = Open();
  ASSERT_NE(window, nullptr);
  CountingListener remover;
  CountingListener removed;
  remover.window = window.get();
  remover.victim = &removed;
  window->AddListener(remover);
  window->AddListener(remover);  // a second add does not double the events
  window->AddListener(removed);
  SDL_Event user{};
  user.type = SDL_USEREVENT;
  Push(user);
  Push(user);
  Pump(*window);
  EXPECT_EQ(remover.seen, 2);
  EXPECT_EQ(removed.seen, 0) << "taken off before its turn on the first event";
}

TEST_F(WindowTest, FullscreenTogglesOnAndOff) {
  std::unique_ptr<Window> window = Open();
  ASSERT_NE(window, nullptr);
  ASSERT_FALSE(window->fullscreen());
  ASSERT_TRUE(window->ToggleFullscreen());
  EXPECT_TRUE(window->fullscreen());
  ASSERT_TRUE(window->ToggleFullscreen());
  EXPECT_FALSE(window->fullscreen());
}

}  // namespace
