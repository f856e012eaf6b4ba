#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/backends/gl/GlRenderer.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/Presenter.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiPainter.h"

namespace platform {

/// The window's presenter: the scene through the OpenGL renderer, then the
/// user interface and the overlay painted over it.
class ScreenPresenter : public Presenter {
 public:
  /// Null with the reason when the renderer cannot start on this context.
  static std::unique_ptr<ScreenPresenter> Create(void* (*loader)(const char*), bool gles,
                                                 std::string* error);

  void Present(const PresentFrame& frame) override;
  std::optional<Bitmap> Capture(int width, int height) const override {
    return renderer_->Capture(width, height);
  }
  GlRenderer& renderer() { return *renderer_; }

 private:
  explicit ScreenPresenter(std::unique_ptr<GlRenderer> renderer) : renderer_(std::move(renderer)) {}

  std::unique_ptr<GlRenderer> renderer_;
  FontLibrary fonts_;
  UiPainter painter_{fonts_};
  UiDrawList ui_;
};

}  // namespace platform
