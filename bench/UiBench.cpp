#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "BenchEngine.h"
#include "platform/internal/EngineSide.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/RichText.h"

namespace {

using platform::Vector2;

// A level-selection screen grown to N buttons: a full-screen panel holding rows
// of 10 buttons, each with an icon image, on a 1280 x 720 canvas.
void BuildGrid(platform::Engine& engine, int buttons) {
  platform::GameObject& root = engine.CreateObject("Canvas");
  root.AddComponent<platform::RectLayout>();
  root.AddComponent<platform::Canvas>();
  platform::GameObject& panel = root.scene().CreateObject("Panel", &root.transform());
  auto& panelLayout = panel.AddComponent<platform::RectLayout>();
  panelLayout.anchorMin = {0, 0};
  panelLayout.anchorMax = {1, 1};
  panelLayout.sizeDelta = {0, 0};
  panel.AddComponent<platform::Image>();
  const int rows = (buttons + 9) / 10;
  for (int i = 0; i < buttons; ++i) {
    platform::GameObject& button = root.scene().CreateObject("Level", &panel.transform());
    auto& layout = button.AddComponent<platform::RectLayout>();
    layout.anchorMin = layout.anchorMax = {(i % 10 + 0.5f) / 10.0f, (i / 10 + 0.5f) / rows};
    layout.sizeDelta = {100, 720.0f / rows * 0.8f};
    button.AddComponent<platform::Button>();
    root.scene().CreateObject("Icon", &button.transform()).AddComponent<platform::RectLayout>();
  }
}

// The worst case for the walk: a point over no button, so every object is tried.
void BM_RaycastMiss(benchmark::State& state) {
  platform::Engine engine(BenchEngineSettings());
  BuildGrid(engine, static_cast<int>(state.range(0)));
  engine.RunFrame(1.0 / 60.0);
  for (auto _ : state) {
    benchmark::DoNotOptimize(engine.eventSystem().Raycast(Vector2{1, 1}));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RaycastMiss)->Arg(40)->Arg(1000);

// One frame's pointer routing while a finger is held down over the grid.
void BM_EventSystemUpdateHeld(benchmark::State& state) {
  platform::Engine engine(BenchEngineSettings());
  BuildGrid(engine, static_cast<int>(state.range(0)));
  engine.input().SetTouches({{0, {64, 36}, {}, platform::TouchPhase::Stationary}});
  engine.RunFrame(1.0 / 60.0);
  for (auto _ : state) engine.eventSystem().Update(platform::EngineSide{});
}
BENCHMARK(BM_EventSystemUpdateHeld)->Arg(40);

// A privacy-text-sized label with tags sprinkled through it.
void BM_RichTextParse(benchmark::State& state) {
  std::string text;
  while (text.size() < static_cast<std::size_t>(state.range(0))) {
    text += "Plain words then <size=35>big words</size> and a stray < sign. ";
  }
  for (auto _ : state) benchmark::DoNotOptimize(platform::RichText::Parse(text, 14));
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_RichTextParse)->Arg(64)->Arg(64 << 10);

}  // namespace
