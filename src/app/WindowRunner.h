#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/LevelRange.h"
#include "platform/backends/sdl/Window.h"
#include "platform/backends/sdl/WindowEventListener.h"
#include "platform/engine/Engine.h"
#include "platform/scene/SceneList.h"
#include "platform/ui/Presenter.h"

namespace app {

struct WindowOptions {
  std::optional<std::int64_t> frames;  // stop after this many frames; none: until the game quits
  std::optional<std::filesystem::path> screenshot;  // a PNG of the last frame, with `frames`
  std::uint32_t seed = 1;
  std::optional<std::filesystem::path> dataFolder;
  std::optional<std::filesystem::path> streamingAssetsFolder;
  std::string scene;  // name or build index; empty: index 0
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  bool vsync = true;
  int maxFps = 0;  // 0: no cap
  platform::Window::ContextKind contextKind = platform::Window::ContextKind::DesktopCore33;
  bool hidden = false;
  /// Scripted input, its times counted on the real clock; its screenshots are
  /// written after the frame they fall on is drawn.
  std::optional<std::filesystem::path> inputScript;
  /// Each frame counts as this many seconds whatever the real clock says, so that a
  /// script's moments fall on the same frames on a busy machine; none: the real clock.
  std::optional<double> frameSeconds;
  /// Levels the autoplayer plays in the window, printing a line each; the run ends with them.
  std::optional<LevelRange> autoplay;
};

/// The pieces the loop drives without knowing them: each is made once the
/// window and the engine exist, and dropped before the window closes.
struct WindowParts {
  using PresenterFactory = std::function<std::unique_ptr<platform::Presenter>(platform::Window&)>;
  using ListenerFactory = std::function<std::unique_ptr<platform::WindowEventListener>(
      platform::Window&, platform::Engine&)>;
  /// Starts sound output from the engine's mixer; what it returns is kept open
  /// for the run (null: no sound).
  using AudioStarter = std::function<std::shared_ptr<void>(platform::Engine&)>;

  /// Empty: the window clears to the main camera's background colour.
  PresenterFactory presenter;
  /// Each listener sees every window event (input devices).
  std::vector<ListenerFactory> listeners;
  AudioStarter audio;
};

/// Runs the game's scenes in a window on the real clock until the game quits,
/// the window closes or the frame limit is reached.
class WindowRunner {
 public:
  /// The run went to its end, but the screenshot asked for could not be written, or the
  /// autoplayer did not clear every level asked.
  static constexpr int kNotAsAsked = 1;
  /// A scene not in the build list, or an input script that does not parse.
  static constexpr int kBadStart = 2;
  /// No window or GL context could open; nothing ran, so a headless run can follow.
  static constexpr int kNoWindow = 3;

  /// Returns the process exit code: 0 for a normal end, kNotAsAsked,
  /// kBadStart, kNoWindow (with the reason logged),
  /// EngineStart::kDataFolderInUse when another game holds the data folder.
  static int Run(const WindowOptions& options, platform::SceneList scenes,
                 const WindowParts& parts = {});
};

}  // namespace app
