#pragma once

#include <vector>

#include "platform/base/Color.h"
#include "platform/base/Rect.h"

namespace platform {

class Texture;

/// One screen-space rectangle of the user interface, textured or plain.
struct UiQuad {
  Rect rect;                         // pixels, from the bottom-left corner
  Rect uv{0, 0, 1, 1};               // texture coordinates, 0 to 1
  const Texture* texture = nullptr;  // null: the plain colour
  Color color = Color::White();
};

/// The user interface of one frame as quads in draw order: canvases, then
/// the overlay labels. Built on the CPU; the renderer only draws it.
struct UiDrawList {
  std::vector<UiQuad> quads;
};

}  // namespace platform
