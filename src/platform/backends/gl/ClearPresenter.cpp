#include "platform/backends/gl/ClearPresenter.h"

#include <GL/glcorearb.h>

#include "platform/render/Camera.h"
#include "platform/render/Drawables.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Presenter.h"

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

namespace {

// The lowest-depth enabled camera tagged as the main one: the frame has no scene look-ups.
const Camera* MainCamera(Drawables& drawables) {
  for (const Camera* camera : Camera::AllCameras(drawables)) {
    if (camera->gameObject().CompareTag("MainCamera")) return camera;
  }
  return nullptr;
}

}  // namespace

void ClearPresenter::Present(const PresentFrame& frame) {
  if (!calls_->viewport || !calls_->clearColor || !calls_->clear) return;
  const Window::PixelSize size = window_.drawableSize();
  calls_->viewport(0, 0, size.width, size.height);
  const Camera* camera = MainCamera(frame.drawables);
  const Color color = camera ? camera->backgroundColor() : Color(0, 0, 0, 1);
  calls_->clearColor(color.r, color.g, color.b, color.a);
  calls_->clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

}  // namespace platform
