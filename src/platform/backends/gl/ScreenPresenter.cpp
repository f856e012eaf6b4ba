#include "platform/backends/gl/ScreenPresenter.h"

namespace platform {

std::unique_ptr<ScreenPresenter> ScreenPresenter::Create(void* (*loader)(const char*), bool gles,
                                                         std::string* error) {
  std::unique_ptr<GlRenderer> renderer = GlRenderer::Create(loader, gles, error);
  if (!renderer) return nullptr;
  return std::unique_ptr<ScreenPresenter>(new ScreenPresenter(std::move(renderer)));
}

void ScreenPresenter::Present(const PresentFrame& frame) {
  painter_.Paint(frame, ui_);
  renderer_->SetUiDrawList(&ui_);
  renderer_->Present(frame);
}

}  // namespace platform
