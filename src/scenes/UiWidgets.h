#pragma once

#include <string>

#include "platform/base/Vector2.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace scenes {

/// Where a widget sits: its anchor (and pivot) as fractions of the parent's
/// rectangle, its size and its offset from the anchor, in canvas units.
struct WidgetPlace {
  platform::Vector2 anchor;
  platform::Vector2 size;
  platform::Vector2 offset;
};

/// An object with a rectangle under `parent`.
platform::GameObject& Widget(platform::Scene& scene, std::string name, platform::GameObject& parent,
                             WidgetPlace place, bool active = true);
/// A tinted button with a caption.
platform::Button& LabelledButton(platform::Scene& scene, std::string name, std::string caption,
                                 platform::GameObject& parent, WidgetPlace place);
/// A label filling its rectangle, centred.
platform::Text& Label(platform::Scene& scene, std::string name, std::string text,
                      platform::GameObject& parent, WidgetPlace place, bool active = true);

}  // namespace scenes
