#include <fcntl.h>
#include <signal.h>
#include <unistd.h>
#include <CLI/CLI.hpp>

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string_view>
#include <type_traits>
#include <vector>

#include "app/ContentCheck.h"
#include "app/EngineStart.h"
#include "app/GameWindowParts.h"
#include "app/HeadlessRunner.h"
#include "app/LevelRange.h"
#include "app/WindowRunner.h"
#include "platform/base/Log.h"
#include "scenes/BuildList.h"

namespace {

constexpr int kMinWindowSide = 64;
constexpr int kMaxWindowSide = 16384;
constexpr std::int64_t kMaxFrames = 100'000'000;
constexpr double kMaxSeconds = 1'000'000;
// Command-line faults exit as a bad scene or a bad input script does.
constexpr int kBadCommandLine = 2;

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

std::size_t EditDistance(std::string_view a, std::string_view b) {
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] != b[j - 1])});
      diagonal = above;
    }
  }
  return row[b.size()];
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

// Every number must be finite: CLI11's own range checks let NaN through, and
// infinity would lift every limit. Whole numbers are read wide, so that -1 for
// an unsigned option is out of range rather than not a number.
template <typename Number>
std::string NumberFault(const std::string& text, Number low, Number high) {
  std::conditional_t<std::is_integral_v<Number>, std::int64_t, double> number{};
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, number);
  if (stop != end || error == std::errc::invalid_argument) {
    return fmt::format("'{}' is not {}", text,
                       std::is_integral_v<Number> ? "a whole number" : "a number");
  }
  if (error == std::errc() && !std::isfinite(static_cast<double>(number))) {
    return fmt::format("'{}' is not a finite number", text);
  }
  if (error != std::errc() || number < low || number > high) {
    return fmt::format("{} is out of range ({} to {})", text, low, high);
  }
  return "";
}

template <typename Number>
CLI::Validator InRange(Number low, Number high) {
  return CLI::Validator(
      [low, high](const std::string& text) { return NumberFault(text, low, high); },
      fmt::format("{} to {}", low, high));
}

// The option whose name is nearest to a misspelt one, when near enough to be meant.
std::string NearestOption(const CLI::App& cli, const std::string& word) {
  std::string nearest;
  std::size_t best = 3;  // three edits or more make another word
  for (const CLI::Option* option : cli.get_options()) {
    for (const std::string& name : option->get_lnames()) {
      const std::size_t distance = EditDistance(word, "--" + name);
      if (distance < best) {
        best = distance;
        nearest = "--" + name;
      }
    }
  }
  return nearest;
}

// What to say about the first word the parser did not take.
std::string Unexpected(const CLI::App& cli, const std::string& word) {
  if (!word.starts_with("-")) return fmt::format("unexpected argument '{}'", word);
  const std::string option = word.substr(0, word.find('='));
  const std::string nearest = NearestOption(cli, option);
  if (nearest.empty()) return "unknown option " + option;
  return fmt::format("unknown option {}; did you mean {}?", option, nearest);
}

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
  const platform::SceneList buildList = scenes::BuildList::Make();
  bool headless = false;
  app::HeadlessOptions options;
  app::WindowOptions window;
  std::string dataFolder;
  std::string windowSize;
  std::string vsync = "on";
  bool gles = false;
  cli.add_flag("--headless", headless, "Run without a window, on a simulated clock");
  auto* frames = cli.add_option("--frames", options.frames, "Stop after this many frames")
                     ->check(InRange<std::int64_t>(1, kMaxFrames));
  cli.add_option("--seed", options.seed, "Seed of the random generator")
      ->check(InRange<std::uint32_t>(0, UINT32_MAX));
  cli.add_option("--data-dir", dataFolder,
                 "Folder for saved progress (default: $SNIPER_DATA_DIR, then the XDG data home)");
  cli.add_option("--assets", options.streamingAssetsFolder,
                 "Folder of the streaming assets (default: $SNIPER_STREAMING_ASSETS, then "
                 "content/StreamingAssets beside the build)");
  cli.add_option("--scene", options.scene, "Scene to start, by name or build index")
      ->check([&buildList](const std::string& scene) {
        return app::EngineStart::SceneFault(scene, buildList);
      });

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
      ->check([](const std::string& text) {
        return text == "on" || text == "off" ? "" : "'" + text + "' is neither on nor off";
      });
  auto* maxFps = cli.add_option("--max-fps", window.maxFps,
                                "Frame-rate cap, 0 for none (0; 60 with --autoplay)")
                     ->check(InRange(0, 1000));
  cli.add_option("--screenshot", window.screenshot, "Write the last frame as a PNG file")
      ->needs(frames);
  cli.add_flag("--gles", gles, "Draw through an OpenGL ES 3.0 context, as on Android");

  cli.add_option("--seconds", options.seconds,
                 "Headless: stop after this many seconds of simulated time")
      ->check(InRange(0.0001, kMaxSeconds));
  cli.add_option("--frame-time", options.frameSeconds,
                 "Headless and --autoplay: simulated seconds per frame (1/60)")
      ->check(InRange(0.0001, 1.0));
  cli.add_option("--input", options.inputScript,
                 "Input script to play, on the real clock in a window (see the README's "
                 "\"Input scripts\")");
  bool autoplay = false;
  std::string levels = "0-39";
  auto* autoplayFlag =
      cli.add_flag("--autoplay", autoplay,
                   "Play the levels through the interface and print each result; in a window on a "
                   "clock of 1/60 s a frame, at up to 60 frames a second");
  cli.add_option("--levels", levels, "Autoplay: the levels to play, FIRST-LAST or one (0-39)")
      ->check([](const std::string& text) {
        std::string fault;
        app::LevelRange::Parse(text, &fault);
        return fault;
      })
      ->needs(autoplayFlag);
  std::string contentFile;
  auto* checkContent =
      cli.add_option(
             "--check-content", contentFile,
             "Check the level content (content/levels.json beside the build, or FILE) and exit")
          ->expected(0, 1);
  // Extras are kept to be told apart: a misspelt option gets a suggestion.
  cli.allow_extras();
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    return cli.exit(error) == 0 ? 0 : kBadCommandLine;  // --help is no fault
  }
  if (!cli.remaining().empty()) {
    std::cerr << Unexpected(cli, cli.remaining().front())
              << "\nRun with --help for more information.\n";
    return kBadCommandLine;
  }
  if (checkContent->count() > 0) return app::ContentCheck::Run(contentFile, std::cout);
  if (!dataFolder.empty()) options.dataFolder = dataFolder;
  if (autoplay) options.autoplay = app::LevelRange::Parse(levels, nullptr);

  std::string whyHeadless = headless ? "--headless given" : WhyNoDisplay();
  if (whyHeadless.empty() && options.seconds) {
    whyHeadless = "--seconds runs on the simulated clock";
  }
  if (whyHeadless.empty()) {
    window.frames = options.frames;
    window.seed = options.seed;
    window.dataFolder = options.dataFolder;
    window.streamingAssetsFolder = options.streamingAssetsFolder;
    window.scene = options.scene;
    window.inputScript = options.inputScript;
    if (autoplay) {
      // The same frames as headless, at a pace one can watch.
      window.autoplay = options.autoplay;
      window.frameSeconds = options.frameSeconds;
      if (maxFps->count() == 0) window.maxFps = 60;
    }
    window.vsync = vsync == "on";
    window.contextKind =
        gles ? platform::Window::ContextKind::Gles30 : platform::Window::ContextKind::DesktopCore33;
    if (!windowSize.empty()) ParseWindowSize(windowSize, window.width, window.height);
    const int code = app::WindowRunner::Run(window, buildList, app::GameWindowParts::Make());
    if (code != app::WindowRunner::kNoWindow) return code;
    whyHeadless = "the window could not open";
  }
  platform::Log::Write("Playing headless: " + whyHeadless);
  return app::HeadlessRunner::Run(options, buildList);
}
