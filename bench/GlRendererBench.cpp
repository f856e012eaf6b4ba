#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "BenchEngine.h"
#include "platform/backends/gl/GlRenderer.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "scenes/ProceduralTextures.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

/// An offscreen window and context of the benchmark's size; closes on destruction.
struct OffscreenWindow {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;

  explicit OffscreenWindow(bool gles) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    window =
        SDL_CreateWindow("bench", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (window) context = SDL_GL_CreateContext(window);
  }
  ~OffscreenWindow() {
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
  }
};

// 500 textured, lit boxes on a 25 x 20 grid under one sun, seen from above one corner.
void BuildBoxField(platform::Engine& engine) {
  auto& camera = engine.CreateObject("View").AddComponent<platform::Camera>();
  camera.transform().SetPositionAndRotation({-5, 15, -10}, platform::Quaternion::Euler(30, 45, 0));
  auto& sun = engine.CreateObject("Sun").AddComponent<platform::Light>();
  sun.type = platform::LightType::Directional;
  sun.transform().SetEulerAngles({50, -30, 0});
  auto mesh = platform::MeshFactory::Box({2, 3, 2});
  auto material = std::make_shared<platform::Material>();
  material->SetMainTexture(scenes::ProceduralTextures::BrickFacade(3, 256, 256));
  for (int i = 0; i < 500; ++i) {
    auto& box = engine.CreateObject("Box");
    box.transform().SetPosition({(i % 25) * 4.0f, 0.0f, (i / 25) * 4.0f});
    box.AddComponent<platform::MeshFilter>().sharedMesh = mesh;
    box.AddComponent<platform::MeshRenderer>().SetSharedMaterial(material);
  }
}

// One whole frame drawn at 1280 x 720 on whatever GL the machine has (llvmpipe here); the
// one-pixel read waits for the drawing to finish, so the time is the frame's, not the queue's;
// real time, since llvmpipe draws on its own threads.
void BM_GlFrameOf500Boxes(benchmark::State& state) {
  bool gles = state.range(0) != 0;
  OffscreenWindow window(gles);
  std::string error = "no offscreen GL context";
  auto renderer =
      window.context ? platform::GlRenderer::Create(SDL_GL_GetProcAddress, gles, &error) : nullptr;
  if (!renderer) {
    state.SkipWithError(error.c_str());
    return;
  }
  platform::Engine engine(BenchEngineSettings());
  engine.screen().SetSize(kWidth, kHeight);
  engine.SetPresenter(renderer.get());
  BuildBoxField(engine);
  engine.RunFrame(1.0 / 60.0);  // uploads
  for (auto _ : state) {
    engine.RunFrame(1.0 / 60.0);
    benchmark::DoNotOptimize(renderer->ReadPixels(0, 0, 1, 1));
  }
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["drawCalls"] = renderer->stats().drawCalls;
  engine.SetPresenter(nullptr);
}
BENCHMARK(BM_GlFrameOf500Boxes)
    ->ArgName("gles")
    ->Arg(0)
    ->Arg(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
