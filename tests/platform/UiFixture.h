#pragma once

#include <vector>

#include "platform/engine/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectLayout.h"
#include "support/TestEngine.h"

namespace testing_support {

/// A canvas over the 1280 x 720 test screen, with helpers that place widgets in
/// pixels and drive the mouse and fingers a frame at a time.
class UiFixture {
 public:
  UiFixture() : canvas(AddCanvas("Canvas")) {}

  platform::Engine& engine() { return test.engine(); }

  platform::Canvas& AddCanvas(const char* name, int sortingOrder = 0) {
    platform::GameObject& object = test->CreateObject(name);
    object.AddComponent<platform::RectLayout>();
    auto& added = object.AddComponent<platform::Canvas>();
    added.sortingOrder = sortingOrder;
    return added;
  }

  /// An object whose rectangle is `pixels` (bottom-left corner and size)
  /// inside its parent's rectangle, under the main canvas by default.
  platform::GameObject& Place(const char* name, platform::Rect pixels,
                              platform::GameObject* parent = nullptr) {
    platform::GameObject& under = parent ? *parent : canvas.gameObject();
    platform::GameObject& object = under.scene().CreateObject(name, &under.transform());
    auto& layout = object.AddComponent<platform::RectLayout>();
    layout.anchorMin = layout.anchorMax = layout.pivot = platform::Vector2::Zero();
    layout.anchoredPosition = {pixels.x, pixels.y};
    layout.sizeDelta = {pixels.width, pixels.height};
    return object;
  }

  // The mouse, one frame per call.
  void MouseDown(platform::Vector2 at) { Mouse(at, true); }
  void MouseMove(platform::Vector2 at) {
    engine().input().SetMousePosition(at);
    test.Frames(1);
  }
  void MouseUp(platform::Vector2 at) { Mouse(at, false); }
  void Click(platform::Vector2 at) {
    MouseDown(at);
    MouseUp(at);
  }

  // Fingers, one frame per call.
  void Touches(std::vector<platform::Touch> touches) {
    engine().input().SetTouches(std::move(touches));
    test.Frames(1);
  }

  TestEngine test;
  platform::Canvas& canvas;

 private:
  void Mouse(platform::Vector2 at, bool down) {
    engine().input().SetMousePosition(at);
    engine().input().SetMouseButton(0, down);
    test.Frames(1);
  }
};

}  // namespace testing_support
