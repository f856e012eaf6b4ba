#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/backends/sdl/WindowChange.h"
#include "platform/backends/sdl/WindowEventListener.h"

namespace platform {

/// A resizable desktop window with an OpenGL context; the game opens one at a
/// time. The video system starts with the first window and stops with the last.
class Window {
 public:
  enum class ContextKind { DesktopCore33, Gles30 };
  struct Settings {
    std::string title = "Sniper";
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
    ContextKind contextKind = ContextKind::DesktopCore33;
    /// Never shown: tests and off-screen drawing.
    bool hidden = false;
  };
  struct PixelSize {
    int width = 0;
    int height = 0;
  };
  using GlLoader = void* (*)(const char* name);
  using ChangeHandler = std::function<void(const WindowChange&)>;

  // Lifetime
  /// The window with its context made current, or null with the reason in `error`.
  static std::unique_ptr<Window> Create(const Settings& settings, std::string* error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // The context
  /// Finds GL functions of the current context by name.
  GlLoader glLoader() const;
  /// True for an OpenGL ES context (shaders take the ES version line).
  bool isGles() const;
  /// The GL_VERSION text of the context.
  std::string glVersion() const;
  /// Shows the frame drawn since the last swap.
  void SwapBuffers();
  /// Waits for the display's refresh on each swap; off, and false, when the driver refuses.
  bool SetVsync(bool on);

  // The window
  /// Width and height in pixels of what GL draws to.
  PixelSize drawableSize() const;
  void SetTitle(const std::string& title);
  /// True while fullscreen.
  bool fullscreen() const;
  /// Fullscreen at the desktop's resolution, or back to the window; false when refused.
  bool SetFullscreen(bool on);
  /// Fullscreen when windowed, windowed when fullscreen (the F11 key); false when refused.
  bool ToggleFullscreen() { return SetFullscreen(!fullscreen()); }
  /// Captured, hidden mouse that reports motion only (play), or the free pointer
  /// (menus); false when the driver cannot capture.
  bool SetRelativeMouse(bool on);

  // Events
  /// Listeners see every pumped event; not owned, remove before destroying one.
  void AddListener(WindowEventListener& listener);
  /// Safe while the events are being pumped, by the listener itself too.
  void RemoveListener(WindowEventListener& listener);
  /// Takes every waiting event: listeners see each; the window changes among
  /// them reach `onChange`, in order.
  void PumpEvents(const ChangeHandler& onChange);

 private:
  struct Impl;
  explicit Window(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
