/*
 * Builds the canvases, panels, labels and buttons of the menu screens as scene objects with a
 * fixed rectangle inside their parent. Below the canvas, each object goes through Placed, which
 * creates it, has Fit pin it and sets its active state; the calling function then adds the image,
 * text or button. The two kinds of button share Bare and Caption and differ in the lock put
 * between those steps. Nothing is kept here between calls.
 */
#include "scenes/MenuWidgets.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectLayout.h"
#include "scenes/MenuArt.h"

namespace scenes {

namespace {

// Pixels along each side of the padlock picture, which is shown in a square of 36 units: it
// appears pixel for pixel where the canvas scales by 48 / 36, about 1.33.
constexpr int kPadlockPixels = 48;

using platform::GameObject;
using platform::Scene;

GameObject& Placed(Scene& scene, std::string name, GameObject& parent, platform::Rect rect,
                   bool active) {
  GameObject& object = scene.CreateObject(std::move(name), &parent.transform());
  MenuWidgets::Fit(object, rect);
  // Comes before the caller adds its components, so those of an object placed inactive join it
  // while it is inactive. The mission choice relies on this to fill its rules before they are
  // enabled.
  object.SetActive(active);
  return object;
}

platform::Button& Bare(Scene& scene, std::string name, GameObject& parent, platform::Rect rect,
                       std::function<void()> onClick) {
  GameObject& object = Placed(scene, std::move(name), parent, rect, true);
  object.AddComponent<platform::Image>().color = platform::Color(0.45f, 0.5f, 0.42f);
  auto& button = object.AddComponent<platform::Button>();
  button.onClick.AddListener(std::move(onClick));
  return button;
}

void Caption(Scene& scene, GameObject& button, platform::Rect rect, std::string caption) {
  // The rectangle is relative to the button, hence the 0, 0 corner: a button at {40, 40, 200, 64}
  // gets a caption at {0, 0, 200, 64}, which covers it exactly.
  platform::Text& text = MenuWidgets::Label(scene, "Caption", button,
                                            {0, 0, rect.width, rect.height}, std::move(caption));
  text.alignment = platform::TextAnchor::MiddleCenter;
}

}  // namespace

GameObject& MenuWidgets::Canvas(Scene& scene, std::string name) {
  GameObject& object = scene.CreateObject(std::move(name));
  object.AddComponent<platform::RectLayout>();
  auto& canvas = object.AddComponent<platform::Canvas>();
  canvas.scaleMode = platform::CanvasScaleMode::ScaleWithScreenSize;
  return object;
}

GameObject& MenuWidgets::Panel(Scene& scene, std::string name, GameObject& parent,
                               platform::Rect rect, bool active) {
  GameObject& panel = Placed(scene, std::move(name), parent, rect, active);
  panel.AddComponent<platform::Image>().color = platform::Color(0.1f, 0.12f, 0.1f, 0.92f);
  return panel;
}

GameObject& MenuWidgets::Fit(GameObject& object, platform::Rect rect) {
  auto* layout = object.GetComponent<platform::RectLayout>();
  // A layout already on the object is reused, so fitting it again moves it instead of adding a
  // second layout.
  if (!layout) layout = &object.AddComponent<platform::RectLayout>();
  // With both anchors and the pivot on the bottom-left corner, the position is that of the
  // object's own corner and sizeDelta is its full size, whatever the size of the parent.
  layout->anchorMin = layout->anchorMax = layout->pivot = platform::Vector2::Zero();
  layout->anchoredPosition = {rect.x, rect.y};
  layout->sizeDelta = {rect.width, rect.height};
  return object;
}

GameObject& MenuWidgets::Area(Scene& scene, std::string name, GameObject& parent,
                              platform::Rect rect, bool active) {
  return Placed(scene, std::move(name), parent, rect, active);
}

platform::Button& MenuWidgets::Button(Scene& scene, std::string name, GameObject& parent,
                                      platform::Rect rect, std::string caption,
                                      std::function<void()> onClick) {
  platform::Button& button = Bare(scene, std::move(name), parent, rect, std::move(onClick));
  Caption(scene, button.gameObject(), rect, std::move(caption));
  return button;
}

platform::Button& MenuWidgets::LockedButton(Scene& scene, std::string name, GameObject& parent,
                                            platform::Rect rect, std::string caption,
                                            std::function<void()> onClick, std::string lockName) {
  platform::Button& button = Bare(scene, std::move(name), parent, rect, std::move(onClick));
  // The lock must be made before the caption, because callers find it as child 0 of the button.
  GameObject& lock = Placed(scene, std::move(lockName), button.gameObject(), {4, 4, 36, 36}, true);
  auto& image = lock.AddComponent<platform::Image>();
  image.sprite = MenuArt::SpriteOf(MenuArt::Padlock(kPadlockPixels));
  image.raycastTarget = false;
  Caption(scene, button.gameObject(), rect, std::move(caption));
  return button;
}

platform::Text& MenuWidgets::Label(Scene& scene, std::string name, GameObject& parent,
                                   platform::Rect rect, std::string text, bool active) {
  auto& label = Placed(scene, std::move(name), parent, rect, active).AddComponent<platform::Text>();
  label.text = std::move(text);
  label.fontSize = 24;
  label.color = platform::Color::White();
  return label;
}

}  // namespace scenes
