#include "app/LevelRange.h"

#include <fmt/format.h>

#include <charconv>

namespace app {

namespace {

std::optional<int> WholeNumber(const std::string& text) {
  int number = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, number);
  if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
  return number;
}

}  // namespace

std::optional<LevelRange> LevelRange::Parse(const std::string& text, std::string* fault) {
  const std::size_t dash = text.find('-', 1);
  const std::optional<int> first = WholeNumber(text.substr(0, dash));
  const std::optional<int> last =
      dash == std::string::npos ? first : WholeNumber(text.substr(dash + 1));
  std::string why;
  if (!first || !last) {
    why = fmt::format("'{}' is not a level range such as 0-39 or 7", text);
  } else if (*first < 0 || *last >= kLevels) {
    why = fmt::format("'{}' is out of range: levels are 0 to {}", text, kLevels - 1);
  } else if (*first > *last) {
    why = fmt::format("'{}' runs backwards: the first level comes first", text);
  }
  if (!why.empty()) {
    if (fault) *fault = why;
    return std::nullopt;
  }
  return LevelRange{*first, *last};
}

}  // namespace app
