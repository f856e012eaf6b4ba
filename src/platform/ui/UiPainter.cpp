#include "platform/ui/UiPainter.h"

#include "platform/base/Screen.h"
#include "platform/render/Sprite.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/Image.h"
#include "platform/ui/Overlay.h"
#include "platform/ui/Presenter.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UiDrawList.h"

namespace platform {

namespace {

bool IsDrawn(const Component& component) {
  return component.IsAlive() && component.enabled();
}

Rect Scaled(const Rect& units, float scale) {
  return {units.x * scale, units.y * scale, units.width * scale, units.height * scale};
}

void PaintImage(const Image& image, Rect rect, UiDrawList& list) {
  const float fill = image.fillAmount();
  if (fill <= 0.0f || rect.width <= 0.0f || rect.height <= 0.0f) return;
  UiQuad quad{rect};
  quad.rect.width *= fill;
  const Color& tint = image.tint;
  quad.color = {image.color.r * tint.r, image.color.g * tint.g, image.color.b * tint.b,
                image.color.a * tint.a};
  if (const Sprite* sprite = image.sprite.get()) {
    const Texture& texture = *sprite->texture();
    const Rect cut = sprite->rect();
    const float width = float(texture.width());
    const float height = float(texture.height());
    quad.texture = &texture;
    quad.uv = {cut.x / width, cut.y / height, cut.width / width * fill, cut.height / height};
  }
  list.quads.push_back(quad);
}

// A slider built without visuals: a thin track, its filled share, a square handle.
void PaintDefaultSlider(const Slider& slider, const Rect& rect, UiDrawList& list) {
  const float dim = slider.IsInteractive() ? 1.0f : 0.5f;
  const float trackHeight = rect.height * 0.3f;
  const Rect track{rect.x, rect.y + (rect.height - trackHeight) * 0.5f, rect.width, trackHeight};
  const float reach = rect.width * slider.normalizedValue();
  list.quads.push_back({track, {0, 0, 1, 1}, nullptr, {0.2f, 0.2f, 0.2f, 0.8f * dim}});
  list.quads.push_back(
      {{track.x, track.y, reach, track.height}, {0, 0, 1, 1}, nullptr, {0.85f, 0.85f, 0.85f, dim}});
  const float side = rect.height;
  list.quads.push_back({{rect.x + reach - side * 0.5f, rect.y, side, side},
                        {0, 0, 1, 1},
                        nullptr,
                        {1.0f, 1.0f, 1.0f, dim}});
}

bool HasImageBelow(const GameObject& object) {
  for (const Transform* child : object.transform().children()) {
    if (child->gameObject().GetComponentInChildren<Image>()) return true;
  }
  return false;
}

}  // namespace

void UiPainter::Paint(const PresentFrame& frame, UiDrawList& list) {
  list.quads.clear();
  for (Canvas* canvas : frame.eventSystem.CanvasesInDrawOrder()) {
    PaintTree(canvas->gameObject(), canvas->LayoutRect(), canvas->ScaleFactor(), true, list);
  }
  PaintOverlay(frame, list);
}

// Pre-order, as the event system walks it, so that what is drawn last is what catches the pointer.
void UiPainter::PaintTree(GameObject& object, const Rect& inherited, float scale, bool isRoot,
                          UiDrawList& list) {
  const RectLayout* layout = object.GetComponent<RectLayout>();
  const Rect units = layout && !isRoot ? layout->PlaceIn(inherited) : inherited;
  if (layout) PaintObject(object, Scaled(units, scale), scale, list);
  for (Transform* child : object.transform().children()) {
    GameObject& next = child->gameObject();
    if (!next.activeInHierarchy() || Canvas::HidesSubtree(next)) continue;
    PaintTree(next, units, scale, false, list);
  }
}

void UiPainter::PaintObject(GameObject& object, const Rect& pixels, float scale, UiDrawList& list) {
  for (const auto& component : object.components()) {
    if (!IsDrawn(*component)) continue;
    if (const auto* image = dynamic_cast<const Image*>(component.get())) {
      PaintImage(*image, pixels, list);
    } else if (const auto* text = dynamic_cast<const Text*>(component.get())) {
      if (Font* font = fonts_.uiFont()) {
        TextLayout::Append(*font, text->Runs(), pixels, {text->alignment, text->color, scale},
                           list.quads);
      }
    } else if (const auto* slider = dynamic_cast<const Slider*>(component.get())) {
      if (!HasImageBelow(object)) PaintDefaultSlider(*slider, pixels, list);
    }
  }
}

void UiPainter::PaintOverlay(const PresentFrame& frame, UiDrawList& list) {
  const float screenHeight = float(frame.screen.height());
  for (const OverlayLabel& label : frame.overlay.commands()) {
    Font* font = fonts_.uiFont();
    if (!font) return;
    const GuiStyle& style = label.style;
    const std::vector<TextRun> runs =
        style.richText ? RichText::Parse(label.text, style.fontSize)
                       : std::vector<TextRun>{{label.text, RichText::ClampSize(style.fontSize)}};
    // The overlay measures from the top-left, the draw list from the bottom-left.
    const Rect rect{label.rect.x, screenHeight - label.rect.y - label.rect.height, label.rect.width,
                    label.rect.height};
    TextLayout::Append(*font, runs, rect, {style.alignment, style.textColor, 1.0f}, list.quads);
  }
}

}  // namespace platform
