#include <CLI/CLI.hpp>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "app/GameWindowParts.h"
#include "app/HeadlessRunner.h"
#include "app/WindowRunner.h"
#include "platform/Log.h"
#include "scenes/BuildList.h"

namespace {

constexpr int kMinWindowSide = 64;
constexpr int kMaxWindowSide = 16384;

bool HasEnvironment(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

// Why the game cannot open a window here, or empty when it can try. An asked-for
// SDL video driver (offscreen, for one) needs no display.
std::string WhyNoDisplay() {
  if (HasEnvironment("DISPLAY") || HasEnvironment("WAYLAND_DISPLAY") ||
      HasEnvironment("SDL_VIDEODRIVER")) {
    return "";
  }
  return "No display (DISPLAY and WAYLAND_DISPLAY are unset)";
}

// "WxH" within the window limits, or false.
bool ParseWindowSize(const std::string& text, int& width, int& height) {
  const char* end = text.data() + text.size();
  const auto [afterWidth, widthError] = std::from_chars(text.data(), end, width);
  if (widthError != std::errc() || afterWidth == end || *afterWidth != 'x') return false;
  const auto [afterHeight, heightError] = std::from_chars(afterWidth + 1, end, height);
  if (heightError != std::errc() || afterHeight != end) return false;
  return width >= kMinWindowSide && width <= kMaxWindowSide && height >= kMinWindowSide &&
         height <= kMaxWindowSide;
}

// CLI11's range checks let NaN through, and infinity would lift every limit.
const CLI::Validator kFinite(
    [](std::string& text) {
      double number = 0;
      return CLI::detail::lexical_cast(text, number) && std::isfinite(number)
                 ? std::string()
                 : "'" + text + "' is not a finite number";
    },
    "FINITE");

// A log nobody reads any more (`| head -c1`) must not kill the game, and a closed
// standard stream must not be handed to the next file opened, a save among them.
void GuardStandardStreams() {
  signal(SIGPIPE, SIG_IGN);
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    if (fcntl(fd, F_GETFD) < 0) open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
  }
}

}  // namespace

int main(int argc, char** argv) {
  GuardStandardStreams();
  CLI::App cli{"Sniper: a first-person sniper game"};
  bool headless = false;
  app::HeadlessOptions options;
  app::WindowOptions window;
  std::string dataFolder;
  std::string windowSize;
  std::string vsync = "on";
  bool gles = false;
  cli.add_flag("--headless", headless, "Run without a window, on a simulated clock");
  auto* frames = cli.add_option("--frames", options.frames, "Stop after this many frames")
                     ->check(CLI::PositiveNumber);
  cli.add_option("--seed", options.seed, "Seed of the random generator");
  cli.add_option("--data-dir", dataFolder,
                 "Folder for saved progress (default: $SNIPER_DATA_DIR, then the XDG data home)");
  cli.add_option("--assets", options.streamingAssetsFolder,
                 "Folder of the streaming assets (default: $SNIPER_STREAMING_ASSETS, then "
                 "content/StreamingAssets beside the build)");
  cli.add_option("--scene", options.scene, "Scene to start, by name or build index");

  cli.add_option("--window", windowSize, "Window size in pixels, WxH (1280x720)")
      ->check(
          [](const std::string& text) {
            int width = 0;
            int height = 0;
            return ParseWindowSize(text, width, height)
                       ? std::string()
                       : "expected WxH, each side 64 to 16384, such as 1280x720";
          },
          "WxH");
  cli.add_flag("--fullscreen", window.fullscreen, "Start fullscreen (F11 toggles it)");
  cli.add_option("--vsync", vsync, "Wait for the display's refresh: on or off (on)")
      ->check(CLI::IsMember({"on", "off"}));
  cli.add_option("--max-fps", window.maxFps, "Frame-rate cap, 0 for none (0)")
      ->check(CLI::Range(0, 1000));
  cli.add_option("--screenshot", window.screenshot, "Write the last frame as a PNG file")
      ->needs(frames);
  cli.add_flag("--gles", gles, "Draw through an OpenGL ES 3.0 context, as on Android");

  cli.add_option("--seconds", options.seconds,
                 "Headless: stop after this many seconds of simulated time")
      ->check(kFinite & CLI::PositiveNumber);
  cli.add_option("--frame-time", options.frameSeconds,
                 "Headless: simulated seconds per frame (1/60)")
      ->check(kFinite & CLI::Range(0.0001, 1.0));
  cli.add_option("--input", options.inputScript,
                 "Headless: input script to play (see the README's \"Input scripts\")");
  CLI11_PARSE(cli, argc, argv);
  if (!dataFolder.empty()) options.dataFolder = dataFolder;

  std::string whyHeadless = headless ? "--headless given" : WhyNoDisplay();
  if (whyHeadless.empty() && (options.seconds || options.inputScript)) {
    whyHeadless = "--seconds and --input run on the simulated clock";
  }
  if (whyHeadless.empty()) {
    window.frames = options.frames;
    window.seed = options.seed;
    window.dataFolder = options.dataFolder;
    window.streamingAssetsFolder = options.streamingAssetsFolder;
    window.scene = options.scene;
    window.vsync = vsync == "on";
    window.contextKind =
        gles ? platform::Window::ContextKind::Gles30 : platform::Window::ContextKind::DesktopCore33;
    if (!windowSize.empty()) ParseWindowSize(windowSize, window.width, window.height);
    const int code =
        app::WindowRunner::Run(window, scenes::BuildList::Make(), app::GameWindowParts::Make());
    if (code != app::WindowRunner::kNoWindow) return code;
    whyHeadless = "the window could not open";
  }
  platform::Log::Write("Playing headless: " + whyHeadless);
  return app::HeadlessRunner::Run(options, scenes::BuildList::Make());
}
