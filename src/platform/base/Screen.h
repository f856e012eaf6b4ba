#pragma once

namespace platform {

/// The size of the screen (the window, or the headless frame) in pixels.
class Screen {
 public:
  int width() const { return width_; }
  int height() const { return height_; }
  void SetSize(int width, int height) {
    if (width > 0 && height > 0) {
      width_ = width;
      height_ = height;
    }
  }

 private:
  int width_ = 1280;
  int height_ = 720;
};

}  // namespace platform
