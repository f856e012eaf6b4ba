#pragma once

#include <memory>

#include "platform/backends/sdl/Window.h"
#include "platform/ui/Presenter.h"

namespace platform {

/// The smallest real presenter: fills the window with the main camera's
/// background colour (black without a main camera). It stands in until the
/// full renderer is wired, and shows that the loop, context and swap work.
class ClearPresenter : public Presenter {
 public:
  /// Loads its few GL calls from the window's current context.
  explicit ClearPresenter(Window& window);
  ~ClearPresenter() override;
  void Present(const PresentFrame& frame) override;
  /// Reads nothing back: it only clears.
  std::optional<Bitmap> Capture(int, int) const override { return std::nullopt; }

 private:
  struct Calls;
  Window& window_;
  std::unique_ptr<const Calls> calls_;
};

}  // namespace platform
