/*
 * Builds canvas widgets in code, as children of a given parent. Widget makes the object and its
 * rectangle; Label adds centred text to one, and LabelledButton adds an image, a Label child for
 * the caption and the button itself. The returned references are to components or objects made in
 * the given scene, so a caller sets up the rest, such as handlers, on them.
 */
#include "scenes/UiWidgets.h"

#include <utility>

#include "platform/ui/Image.h"
#include "platform/ui/RectLayout.h"

namespace scenes {

namespace {

constexpr int kCaptionSize = 22;
constexpr platform::Color kButtonTint{0.1f, 0.12f, 0.15f, 0.8f};

}  // namespace

platform::GameObject& Widget(platform::Scene& scene, std::string name, platform::GameObject& parent,
                             WidgetPlace place, bool active) {
  platform::GameObject& object = scene.CreateObject(std::move(name), &parent.transform());
  auto& layout = object.AddComponent<platform::RectLayout>();
  // One point serves as both anchors and pivot, so the rectangle does not stretch with its parent
  // and sizeDelta is its plain size.
  layout.anchorMin = layout.anchorMax = layout.pivot = place.anchor;
  layout.sizeDelta = place.size;
  layout.anchoredPosition = place.offset;
  object.SetActive(active);
  return object;
}

platform::Button& LabelledButton(platform::Scene& scene, std::string name, std::string caption,
                                 platform::GameObject& parent, WidgetPlace place) {
  platform::GameObject& object = Widget(scene, std::move(name), parent, place);
  object.AddComponent<platform::Image>().color = kButtonTint;
  // The caption takes the button's own size and centre, so it covers the button exactly.
  Label(scene, "Caption", std::move(caption), object, {{0.5f, 0.5f}, place.size, {0, 0}});
  return object.AddComponent<platform::Button>();
}

platform::Text& Label(platform::Scene& scene, std::string name, std::string text,
                      platform::GameObject& parent, WidgetPlace place, bool active) {
  auto& label =
      Widget(scene, std::move(name), parent, place, active).AddComponent<platform::Text>();
  label.text = std::move(text);
  label.fontSize = kCaptionSize;
  label.color = platform::Color::White();
  label.alignment = platform::TextAnchor::MiddleCenter;
  return label;
}

}  // namespace scenes
