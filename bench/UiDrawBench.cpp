#include <benchmark/benchmark.h>

#include <string>

#include "BenchEngine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiPainter.h"
#include "scenes/ScopeOverlay.h"

namespace {

// A level-selection screen: a full-screen panel and N buttons, each an image with a label.
void BuildMenu(platform::Engine& engine, int buttons) {
  platform::GameObject& root = engine.CreateObject("Canvas");
  root.AddComponent<platform::RectLayout>();
  root.AddComponent<platform::Canvas>();
  root.AddComponent<platform::Image>().color = {0, 0, 0, 0.5f};
  const int rows = (buttons + 9) / 10;
  for (int i = 0; i < buttons; ++i) {
    platform::GameObject& button = root.scene().CreateObject("Level", &root.transform());
    auto& layout = button.AddComponent<platform::RectLayout>();
    layout.anchorMin = layout.anchorMax = {(i % 10 + 0.5f) / 10.0f, (i / 10 + 0.5f) / rows};
    layout.sizeDelta = {110, 720.0f / rows * 0.8f};
    button.AddComponent<platform::Image>();
    auto& text = button.AddComponent<platform::Text>();
    text.text = "Level <size=24>" + std::to_string(i + 1) + "</size>";
    text.alignment = platform::TextAnchor::MiddleCenter;
  }
}

// One frame's user interface turned into quads; glyphs are already in the atlas after the
// first paint, as they are in play.
void BM_PaintMenu(benchmark::State& state) {
  platform::Engine engine(BenchEngineSettings());
  BuildMenu(engine, static_cast<int>(state.range(0)));
  engine.RunFrame(1.0 / 60.0);
  platform::FontLibrary fonts;
  platform::UiPainter painter(fonts);
  platform::UiDrawList list;
  painter.Paint(engine.presentFrame(), list);
  for (auto _ : state) painter.Paint(engine.presentFrame(), list);
  state.counters["quads"] = static_cast<double>(list.quads.size());
}
BENCHMARK(BM_PaintMenu)->Arg(40);

// A privacy-text-sized paragraph wrapped into a dialog.
void BM_LayoutParagraph(benchmark::State& state) {
  platform::FontLibrary fonts;
  platform::Font* font = fonts.uiFont();
  if (!font) {
    state.SkipWithError("no font");
    return;
  }
  std::string text;
  while (text.size() < static_cast<std::size_t>(state.range(0))) {
    text += "We keep your progress on this device and send nothing without asking. ";
  }
  const std::vector<platform::TextRun> runs{{text, 18}};
  std::vector<platform::UiQuad> quads;
  for (auto _ : state) {
    quads.clear();
    platform::TextLayout::Append(*font, runs, {40, 40, 1200, 640}, {}, quads);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_LayoutParagraph)->Arg(2048);

// The first load: file read, outline check and metrics of DejaVu Sans.
void BM_LoadFont(benchmark::State& state) {
  for (auto _ : state) {
    platform::FontLibrary fonts;
    benchmark::DoNotOptimize(fonts.uiFont());
  }
}
BENCHMARK(BM_LoadFont)->Unit(benchmark::kMillisecond);

void BM_ScopeTexture(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(scenes::ScopeOverlay::MakeTexture(static_cast<int>(state.range(0))));
  }
}
BENCHMARK(BM_ScopeTexture)->Arg(1024)->Unit(benchmark::kMillisecond);

}  // namespace
