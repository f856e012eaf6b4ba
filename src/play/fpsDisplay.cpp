#include "play/fpsDisplay.h"

#include <fmt/format.h>

#include "platform/base/Color.h"
#include "platform/scene/World.h"
#include "platform/ui/Overlay.h"

namespace play {

std::string fpsDisplay::Readout(float frameTime) {
  const float milliseconds = frameTime * 1000.0f;
  if (!(frameTime > kRateFloor)) return fmt::format("{:.1f} ms (-- fps)", milliseconds);
  return fmt::format("{:.1f} ms ({:.0f} fps)", milliseconds, 1.0f / frameTime);
}

platform::Rect fpsDisplay::Strip(int width, int height) {
  return {0, 0, static_cast<float>(width), static_cast<float>((2 * height) / 100)};
}

platform::GuiStyle fpsDisplay::Style(int height) {
  platform::GuiStyle style;
  style.alignment = platform::TextAnchor::UpperLeft;
  style.fontSize = (2 * height) / 20;
  style.textColor = platform::Color::White();
  return style;
}

void fpsDisplay::Update() {
  deltaTime += (world().time().deltaTime() - deltaTime) * kNewestWeight;
}

void fpsDisplay::OnGUI() {
  platform::Overlay& overlay = Service<platform::Overlay>();
  const int height = overlay.screenHeight();
  overlay.Label(Strip(overlay.screenWidth(), height), Readout(deltaTime), Style(height));
}

}  // namespace play
