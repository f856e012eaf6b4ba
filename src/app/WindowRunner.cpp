#include "app/WindowRunner.h"

#include <fmt/format.h>

#include <chrono>
#include <iostream>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include "app/Autoplayer.h"
#include "app/DefaultFiles.h"
#include "app/EngineStart.h"
#include "platform/backends/gl/ClearPresenter.h"
#include "platform/base/Log.h"
#include "platform/device/PngWriter.h"
#include "platform/input/InputScriptPlayer.h"

namespace app {

namespace {

using Clock = std::chrono::steady_clock;

std::unique_ptr<platform::Window> OpenWindow(const WindowOptions& options) {
  platform::Window::Settings settings;
  settings.width = options.width;
  settings.height = options.height;
  settings.fullscreen = options.fullscreen;
  settings.vsync = options.vsync;
  settings.contextKind = options.contextKind;
  settings.hidden = options.hidden;
  std::string error;
  std::unique_ptr<platform::Window> window = platform::Window::Create(settings, &error);
  if (!window) platform::Log::Write("No window: " + error);
  return window;
}

void Answer(const platform::WindowChange& change, platform::Window& window,
            platform::Engine& engine) {
  using Kind = platform::WindowChange::Kind;
  switch (change.kind) {
    case Kind::CloseRequested:
      engine.Quit();
      break;
    case Kind::FocusGained:
    case Kind::FocusLost:
      engine.SetFocus(change.kind == Kind::FocusGained);
      break;
    case Kind::Resized:
      engine.screen().SetSize(change.width, change.height);
      break;
    case Kind::FullscreenToggleRequested:
      if (!window.ToggleFullscreen()) platform::Log::Write("Fullscreen refused by the display");
      break;
  }
}

// Registered for the run, taken off the window when the run ends.
class Listeners {
 public:
  Listeners(const WindowParts& parts, platform::Window& window, platform::Engine& engine)
      : window_(window) {
    for (const WindowParts::ListenerFactory& make : parts.listeners) {
      if (std::unique_ptr<platform::WindowEventListener> listener = make(window, engine)) {
        window.AddListener(*listener);
        owned_.push_back(std::move(listener));
      }
    }
  }
  ~Listeners() {
    for (const auto& listener : owned_) window_.RemoveListener(*listener);
  }
  Listeners(const Listeners&) = delete;
  Listeners& operator=(const Listeners&) = delete;

 private:
  platform::Window& window_;
  std::vector<std::unique_ptr<platform::WindowEventListener>> owned_;
};

// Sleeps out what is left of the frame's share of a second at the cap.
void WaitForCap(Clock::time_point frameStart, int maxFps) {
  if (maxFps <= 0) return;
  const auto period =
      std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / maxFps));
  std::this_thread::sleep_until(frameStart + period);
}

std::unique_ptr<platform::Presenter> MakePresenter(const WindowParts& parts,
                                                   platform::Window& window) {
  if (parts.presenter) return parts.presenter(window);
  return std::make_unique<platform::ClearPresenter>(window);
}

// Read before the swap: afterwards the back buffer holds nothing defined.
bool WriteScreenshot(const platform::Presenter& presenter, platform::Window& window,
                     const std::filesystem::path& file) {
  const platform::Window::PixelSize size = window.drawableSize();
  std::optional<platform::Bitmap> frame = presenter.Capture(size.width, size.height);
  std::string error = "this presenter cannot read its pixels back";
  if (frame && platform::PngWriter::Write(*frame, file, &error)) {
    platform::Log::Write(
        fmt::format("Screenshot {} ({}x{})", file.string(), size.width, size.height));
    return true;
  }
  platform::Log::Write("Screenshot not written: " + error);
  return false;
}

}  // namespace

// The real delta of a frame is the steady-clock time since the previous frame
// began, so a capped or vsynced frame's wait counts towards the next frame's
// delta; the engine caps what one frame can simulate.
int WindowRunner::Run(const WindowOptions& options, platform::SceneList scenes,
                      const WindowParts& parts) {
  const std::optional<int> start = EngineStart::SceneIndex(options.scene, scenes);
  if (!start) return kBadStart;
  std::optional<platform::InputScript> script = EngineStart::LoadInputScript(options.inputScript);
  if (!script) return kBadStart;
  // Before the window, so that a game that may not start shows none.
  auto engine = std::make_unique<platform::Engine>(EngineStart::Settings(
      std::move(scenes), options.seed, options.dataFolder, options.streamingAssetsFolder));
  if (!EngineStart::HoldsDataFolder(*engine)) return EngineStart::kDataFolderInUse;
  DefaultFiles::Seed(*engine);
  std::unique_ptr<platform::Window> window = OpenWindow(options);
  if (!window) return kNoWindow;
  platform::Log::Write(fmt::format("Window {}x{}, GL {}", window->drawableSize().width,
                                   window->drawableSize().height, window->glVersion()));

  engine->urlOpener().SetRecordOnly(false);
  engine->screen().SetSize(window->drawableSize().width, window->drawableSize().height);
  std::unique_ptr<platform::Presenter> presenter = MakePresenter(parts, *window);
  engine->SetPresenter(presenter.get());
  auto listeners = std::make_unique<Listeners>(parts, *window, *engine);
  std::shared_ptr<void> audio = parts.audio ? parts.audio(*engine) : nullptr;
  // Asked for at the frame's input step, taken once that frame is drawn.
  std::vector<std::filesystem::path> scriptShots;
  if (options.inputScript) {
    engine->input().AddFeeder(platform::InputScriptPlayer(
        std::move(*script), [&engine] { engine->Quit(); },
        [&scriptShots](const std::string& file) { scriptShots.emplace_back(file); }));
  }
  const std::shared_ptr<Autoplayer> autoplayer =
      options.autoplay ? Autoplayer::Attach(*engine, *options.autoplay, std::cout) : nullptr;
  engine->LoadSceneNow(*start);

  std::int64_t frame = 0;
  bool screenshotWritten = !options.screenshot;
  Clock::time_point previous = Clock::now();
  while (!engine->quitRequested() && !(options.frames && frame >= *options.frames)) {
    window->PumpEvents(
        [&](const platform::WindowChange& change) { Answer(change, *window, *engine); });
    if (engine->quitRequested()) break;
    const Clock::time_point frameStart = Clock::now();
    engine->RunFrame(options.frameSeconds.value_or(
        std::chrono::duration<double>(frameStart - previous).count()));
    previous = frameStart;
    ++frame;
    // A script's picture that cannot be written is logged, and the run goes on.
    for (const std::filesystem::path& file : std::exchange(scriptShots, {})) {
      WriteScreenshot(*presenter, *window, file);
    }
    if (options.screenshot && options.frames && frame == *options.frames) {
      screenshotWritten = WriteScreenshot(*presenter, *window, *options.screenshot);
    }
    window->SwapBuffers();
    WaitForCap(frameStart, options.maxFps);
  }

  if (!screenshotWritten && frame < options.frames.value_or(0)) {
    platform::Log::Write(fmt::format("Screenshot not written: the game quit at frame {}", frame));
  }
  engine->Shutdown();
  const double seconds = engine->time().realtimeAsDouble();
  // Sound stops before the mixer goes; GL objects go before their context.
  audio.reset();
  listeners.reset();
  engine->SetPresenter(nullptr);
  presenter.reset();
  engine.reset();
  window.reset();
  platform::Log::Write(fmt::format("Window run ended after {} frames, {:.2f} s", frame, seconds));
  if (!screenshotWritten || (autoplayer && autoplayer->exitCode() != 0)) {
    return kNotAsAsked;
  }
  return 0;
}

}  // namespace app
