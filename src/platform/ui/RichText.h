#pragma once

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

/// A stretch of text shown at one font size.
struct TextRun {
  std::string text;
  int size = 0;

  friend bool operator==(const TextRun& a, const TextRun& b) = default;
};

std::ostream& operator<<(std::ostream& out, const TextRun& run);

/// The "<size=N>...</size>" markup of labels. Text may come from files, so the
/// parser takes any bytes: a tag that is malformed, unclosed, unopened or
/// nested too deep is shown as plain text, and sizes are clamped.
class RichText {
 public:
  static constexpr int kMinSize = 1;
  static constexpr int kMaxSize = 500;
  /// Size tags nested deeper than this show as plain text.
  static constexpr int kMaxDepth = 8;

  /// The text in runs of one size each: no empty runs, no two neighbours of
  /// the same size. Text outside any tag has `baseSize` (clamped too).
  static std::vector<TextRun> Parse(std::string_view text, int baseSize);
  /// The text as shown: the runs joined, tags gone.
  static std::string Strip(std::string_view text);

  static constexpr int ClampSize(int size) {
    return size < kMinSize ? kMinSize : (size > kMaxSize ? kMaxSize : size);
  }
};

}  // namespace platform
