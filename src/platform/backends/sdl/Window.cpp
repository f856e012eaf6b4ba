#include "platform/backends/sdl/Window.h"

#include <GL/glcorearb.h>
#include <SDL.h>

#include <algorithm>
#include <optional>

#include "platform/backends/sdl/SdlEvent.h"
#include "platform/base/Log.h"

namespace platform {

struct Window::Impl {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  bool gles = false;
  std::vector<WindowEventListener*> listeners;

  ~Impl() {
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // Audio may still be open; SDL's own state goes only with the last subsystem.
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
  }
};

namespace {

void AskForContext(Window::ContextKind kind) {
  const bool gles = kind == Window::ContextKind::Gles30;
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                      gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, gles ? 0 : SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
}

std::uint32_t WindowFlags(const Window::Settings& settings) {
  std::uint32_t flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  flags |= settings.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  return flags;
}

std::unique_ptr<Window> Fail(std::string* error, const char* what) {
  if (error) *error = std::string(what) + ": " + SDL_GetError();
  return nullptr;
}

std::optional<WindowChange> ChangeOf(const SDL_Event& event, SDL_Window* window) {
  using Kind = WindowChange::Kind;
  switch (event.type) {
    case SDL_QUIT:
      return WindowChange{Kind::CloseRequested};
    case SDL_KEYDOWN:
      if (event.key.keysym.sym == SDLK_F11 && !event.key.repeat) {
        return WindowChange{Kind::FullscreenToggleRequested};
      }
      return std::nullopt;
    case SDL_WINDOWEVENT:
      break;
    default:
      return std::nullopt;
  }
  if (event.window.windowID != SDL_GetWindowID(window)) return std::nullopt;
  switch (event.window.event) {
    case SDL_WINDOWEVENT_CLOSE:
      return WindowChange{Kind::CloseRequested};
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      return WindowChange{Kind::FocusGained};
    case SDL_WINDOWEVENT_FOCUS_LOST:
      return WindowChange{Kind::FocusLost};
    case SDL_WINDOWEVENT_SIZE_CHANGED: {
      // Size-changed covers both user and program resizes; "resized" would repeat it.
      WindowChange change{Kind::Resized};
      SDL_GL_GetDrawableSize(window, &change.width, &change.height);
      return change;
    }
    default:
      return std::nullopt;
  }
}

}  // namespace

Window::Window(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {
}

Window::~Window() = default;

std::unique_ptr<Window> Window::Create(const Settings& settings, std::string* error) {
  if (settings.width <= 0 || settings.height <= 0) {
    if (error) *error = "Window size must be positive";
    return nullptr;
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    return Fail(error, "Video could not start");
  }
  auto impl = std::make_unique<Impl>();
  AskForContext(settings.contextKind);
  impl->gles = settings.contextKind == ContextKind::Gles30;
  impl->window =
      SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                       settings.width, settings.height, WindowFlags(settings));
  if (!impl->window) {
    return Fail(error, "The window could not open");
  }
  impl->context = SDL_GL_CreateContext(impl->window);
  if (!impl->context) {
    return Fail(error, impl->gles ? "No OpenGL ES 3.0 context" : "No OpenGL 3.3 core context");
  }
  std::unique_ptr<Window> created(new Window(std::move(impl)));
  if (!created->SetVsync(settings.vsync))
    Log::Write("Vsync refused by the driver: frames run free");
  return created;
}

// The context

Window::GlLoader Window::glLoader() const {
  return &SDL_GL_GetProcAddress;
}

bool Window::isGles() const {
  return impl_->gles;
}

std::string Window::glVersion() const {
  auto getString = reinterpret_cast<PFNGLGETSTRINGPROC>(SDL_GL_GetProcAddress("glGetString"));
  const GLubyte* version = getString ? getString(GL_VERSION) : nullptr;
  return version ? reinterpret_cast<const char*>(version) : "";
}

void Window::SwapBuffers() {
  SDL_GL_SwapWindow(impl_->window);
}

bool Window::SetVsync(bool on) {
  if (SDL_GL_SetSwapInterval(on ? 1 : 0) == 0) return true;
  if (on) SDL_GL_SetSwapInterval(0);
  return false;
}

// The window

Window::PixelSize Window::drawableSize() const {
  PixelSize size;
  SDL_GL_GetDrawableSize(impl_->window, &size.width, &size.height);
  return size;
}

void Window::SetTitle(const std::string& title) {
  SDL_SetWindowTitle(impl_->window, title.c_str());
}

bool Window::fullscreen() const {
  return (SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_FULLSCREEN) != 0;
}

bool Window::SetFullscreen(bool on) {
  return SDL_SetWindowFullscreen(impl_->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0;
}

bool Window::SetRelativeMouse(bool on) {
  return SDL_SetRelativeMouseMode(on ? SDL_TRUE : SDL_FALSE) == 0;
}

// Events

void Window::AddListener(WindowEventListener& listener) {
  if (std::find(impl_->listeners.begin(), impl_->listeners.end(), &listener) ==
      impl_->listeners.end()) {
    impl_->listeners.push_back(&listener);
  }
}

void Window::RemoveListener(WindowEventListener& listener) {
  std::erase(impl_->listeners, &listener);
}

void Window::PumpEvents(const ChangeHandler& onChange) {
  SdlEvent event;
  while (SDL_PollEvent(&event.sdl) == 1) {
    // A listener may remove itself or another one while it reacts.
    const std::vector<WindowEventListener*> listeners = impl_->listeners;
    for (WindowEventListener* listener : listeners) {
      if (std::find(impl_->listeners.begin(), impl_->listeners.end(), listener) !=
          impl_->listeners.end()) {
        listener->OnEvent(event);
      }
    }
    if (std::optional<WindowChange> change = ChangeOf(event.sdl, impl_->window)) {
      if (onChange) onChange(*change);
    }
  }
}

}  // namespace platform
