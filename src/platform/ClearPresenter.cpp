/*
 * Fills the window with one colour per call, using OpenGL functions looked up by name once at
 * construction. The window is held by reference and must outlive the presenter.
 */
#include "platform/ClearPresenter.h"

#include <GL/glcorearb.h>

#include "platform/Camera.h"
#include "platform/Engine.h"

namespace platform {

struct ClearPresenter::Calls {
  PFNGLVIEWPORTPROC viewport;
  PFNGLCLEARCOLORPROC clearColor;
  PFNGLCLEARPROC clear;
};

ClearPresenter::ClearPresenter(Window& window)
    : window_(window),
      calls_(new Calls{
          reinterpret_cast<PFNGLVIEWPORTPROC>(window.glLoader()("glViewport")),
          reinterpret_cast<PFNGLCLEARCOLORPROC>(window.glLoader()("glClearColor")),
          reinterpret_cast<PFNGLCLEARPROC>(window.glLoader()("glClear")),
      }) {
}

ClearPresenter::~ClearPresenter() = default;

void ClearPresenter::Present(Engine& engine) {
  // A failed lookup leaves a null pointer, and calling it would crash, so one missing function
  // skips the whole frame.
  if (!calls_->viewport || !calls_->clearColor || !calls_->clear) return;
  // Read on each call, so a resized window gets a matching viewport.
  const Window::PixelSize size = window_.drawableSize();
  calls_->viewport(0, 0, size.width, size.height);
  const Camera* camera = Camera::Main(engine);
  // Without a main camera the frame is opaque black.
  const Color color = camera ? camera->backgroundColor() : Color(0, 0, 0, 1);
  // Must precede the clear, which uses the colour set last.
  calls_->clearColor(color.r, color.g, color.b, color.a);
  calls_->clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

}  // namespace platform
