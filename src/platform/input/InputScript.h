#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/InputCommand.h"

namespace platform {

/// A text file of timed input commands that drives a headless run.
///
/// One command per line: a time in seconds of real time since start, a
/// command and its arguments, separated by spaces or tabs; `#` starts a
/// comment. Times never go back. Names may hold spaces ("Mouse X").
///   0.5 press Fire1          0.6 release Fire1
///   1.0 hold Fire2 0.25      (pressed, then released 0.25 s later)
///   2.0 axis Horizontal 1    (held until set again; -1 to 1)
///   2.0 move Mouse X 5       (motion added on one frame)
///   3.0 key escape down      (or up)
///   4.0 tap 640 360          (a touch and a click at a pixel, lifted a frame later)
///   5.0 look 10 2 300        (the look target; `look clear` drops it)
///   5.5 screenshot shot.png  (a picture of that frame, where the run can draw one)
///   6.0 quit
/// Button, axis and key names must be ones the input sources feed (InputNames).
/// Any bad line refuses the whole script, with every fault reported by line.
class InputScript {
 public:
  // Bounds, so that a hostile file cannot make the run allocate without end.
  static constexpr std::size_t kMaxFileBytes = 4 * 1024 * 1024;
  static constexpr std::size_t kMaxLineBytes = 4096;
  static constexpr std::size_t kMaxLines = 100'000;
  static constexpr std::size_t kMaxNameBytes = 64;
  static constexpr std::size_t kMaxPathBytes = 1024;
  static constexpr std::size_t kMaxReportedErrors = 20;
  static constexpr double kMaxTime = 1'000'000;
  static constexpr double kMaxHoldSeconds = 3600;
  static constexpr double kMaxMotion = 100'000;
  static constexpr double kMaxPixel = 100'000;
  static constexpr double kMaxWorldCoordinate = 1'000'000;

  /// The script the text holds, or nullopt with the faults ("line 3: ...") in *errors.
  static std::optional<InputScript> Parse(std::string_view text, std::vector<std::string>* errors);
  /// Reads at most kMaxFileBytes of the file, then parses it.
  static std::optional<InputScript> Load(const std::filesystem::path& file,
                                         std::vector<std::string>* errors);

  /// In the order they fall due; a hold's release is sorted in at its time.
  const std::vector<InputCommand>& commands() const { return commands_; }

 private:
  std::vector<InputCommand> commands_;
};

}  // namespace platform
