#include "platform/input/InputScript.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cctype>
#include <cmath>
#include <span>

#include <fmt/format.h>

#include "platform/input/InputNames.h"

namespace platform {

namespace {

using Action = InputCommand::Action;
using Args = std::span<const std::string_view>;

// Collects the faults of a parse, keeping the first few in full.
class Faults {
 public:
  explicit Faults(std::vector<std::string>* out) : out_(out) {}
  void Add(std::string fault) {
    if (++count_ <= InputScript::kMaxReportedErrors && out_) out_->push_back(std::move(fault));
  }
  bool any() const { return count_ > 0; }
  void Finish() {
    if (count_ > InputScript::kMaxReportedErrors && out_) {
      out_->push_back(fmt::format("and {} more", count_ - InputScript::kMaxReportedErrors));
    }
  }

 private:
  std::vector<std::string>* out_;
  std::size_t count_ = 0;
};

// A command's arguments after its time and word; each parse step sets `error` when it fails.
struct Line {
  double time;
  Args args;
  std::vector<InputCommand>& out;
  std::string& error;

  bool Fail(std::string message) {
    error = std::move(message);
    return false;
  }

  std::optional<double> Number(std::string_view token, double min, double max,
                               std::string_view what) {
    double value = 0;
    const auto [end, status] = std::from_chars(token.data(), token.data() + token.size(), value);
    if (status != std::errc() || end != token.data() + token.size() || !std::isfinite(value)) {
      Fail(fmt::format("{} '{}' is not a number", what, token));
      return std::nullopt;
    }
    if (value < min || value > max) {
      Fail(fmt::format("{} {} is outside {} to {}", what, token, min, max));
      return std::nullopt;
    }
    return value;
  }

  // The words of a name, joined by single spaces.
  std::optional<std::string> Name(Args words) {
    std::string name;
    for (std::string_view word : words) {
      if (!name.empty()) name += ' ';
      name += word;
    }
    if (name.size() > InputScript::kMaxNameBytes) {
      Fail(fmt::format("a name of {} bytes is longer than {}", name.size(),
                       InputScript::kMaxNameBytes));
      return std::nullopt;
    }
    return name;
  }

  void Emit(Action action, std::string name = {}, float value = 0, Vector3 point = {}) {
    out.push_back({time, action, std::move(name), value, point});
  }
};

using Handler = bool (*)(Line& line);
using Known = bool (*)(std::string_view name);

// The name of the words, when the input sources know it by that name.
std::optional<std::string> KnownName(Line& line, Args words, Known known, std::string_view kind) {
  std::optional<std::string> name = line.Name(words);
  if (name && !known(*name)) {
    line.Fail(fmt::format("unknown {} '{}'", kind, *name));
    return std::nullopt;
  }
  return name;
}

bool Button(Line& line, Action action, std::string_view word) {
  if (line.args.empty()) return line.Fail(fmt::format("{} needs a button name", word));
  std::optional<std::string> name = KnownName(line, line.args, InputNames::IsButton, "button");
  if (!name) return false;
  line.Emit(action, std::move(*name));
  return true;
}

bool Press(Line& line) {
  return Button(line, Action::Press, "press");
}

bool Release(Line& line) {
  return Button(line, Action::Release, "release");
}

bool Hold(Line& line) {
  if (line.args.size() < 2) return line.Fail("hold needs a button name and seconds");
  std::optional<std::string> name =
      KnownName(line, line.args.first(line.args.size() - 1), InputNames::IsButton, "button");
  std::optional<double> seconds =
      name ? line.Number(line.args.back(), 0, InputScript::kMaxHoldSeconds, "hold time")
           : std::nullopt;
  if (!seconds) return false;
  line.Emit(Action::Press, *name);
  line.out.push_back({line.time + *seconds, Action::Release, std::move(*name), 0, {}});
  return true;
}

bool NamedValue(Line& line, Action action, double limit, std::string_view word) {
  if (line.args.size() < 2)
    return line.Fail(fmt::format("{} needs an axis name and a value", word));
  std::optional<std::string> name =
      KnownName(line, line.args.first(line.args.size() - 1), InputNames::IsAxis, "axis");
  std::optional<double> value =
      name ? line.Number(line.args.back(), -limit, limit, fmt::format("{} value", word))
           : std::nullopt;
  if (!value) return false;
  line.Emit(action, std::move(*name), static_cast<float>(*value));
  return true;
}

bool Axis(Line& line) {
  return NamedValue(line, Action::Axis, 1, "axis");
}

bool Move(Line& line) {
  return NamedValue(line, Action::Move, InputScript::kMaxMotion, "move");
}

bool Key(Line& line) {
  const std::string_view state = line.args.empty() ? "" : line.args.back();
  if (line.args.size() < 2 || (state != "down" && state != "up")) {
    return line.Fail("key needs a key name and down or up");
  }
  std::optional<std::string> name =
      KnownName(line, line.args.first(line.args.size() - 1), InputNames::IsKey, "key");
  if (!name) return false;
  line.Emit(state == "down" ? Action::KeyDown : Action::KeyUp, std::move(*name));
  return true;
}

bool Tap(Line& line) {
  if (line.args.size() != 2) return line.Fail("tap needs a pixel: x y");
  std::optional<double> x = line.Number(line.args[0], 0, InputScript::kMaxPixel, "tap x");
  std::optional<double> y =
      x ? line.Number(line.args[1], 0, InputScript::kMaxPixel, "tap y") : std::nullopt;
  if (!y) return false;
  line.Emit(Action::Tap, {}, 0, {static_cast<float>(*x), static_cast<float>(*y), 0});
  return true;
}

bool Look(Line& line) {
  if (line.args.size() == 1 && line.args[0] == "clear") {
    line.Emit(Action::ClearLook);
    return true;
  }
  if (line.args.size() != 3) return line.Fail("look needs a world point x y z, or clear");
  float point[3];
  for (int i = 0; i < 3; ++i) {
    const double limit = InputScript::kMaxWorldCoordinate;
    std::optional<double> value = line.Number(line.args[i], -limit, limit, "look coordinate");
    if (!value) return false;
    point[i] = static_cast<float>(*value);
  }
  line.Emit(Action::Look, {}, 0, {point[0], point[1], point[2]});
  return true;
}

bool Screenshot(Line& line) {
  if (line.args.size() != 1) return line.Fail("screenshot needs one file name, without spaces");
  const std::string_view file = line.args[0];
  if (file.size() > InputScript::kMaxPathBytes) {
    return line.Fail(fmt::format("a file name of {} bytes is longer than {}", file.size(),
                                 InputScript::kMaxPathBytes));
  }
  const std::string_view suffix = ".png";
  const bool png = file.size() > suffix.size() &&
                   std::equal(suffix.begin(), suffix.end(), file.end() - suffix.size(),
                              [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
  if (!png) return line.Fail(fmt::format("screenshot '{}' is not a .png file", file));
  line.Emit(Action::Screenshot, std::string(file));
  return true;
}

bool Quit(Line& line) {
  if (!line.args.empty()) return line.Fail("quit takes nothing more");
  line.Emit(Action::Quit);
  return true;
}

struct Command {
  std::string_view word;
  Handler handler;
};
constexpr Command kCommands[] = {
    {"press", Press}, {"release", Release}, {"hold", Hold}, {"axis", Axis}, {"move", Move},
    {"key", Key},     {"tap", Tap},         {"look", Look}, {"screenshot", Screenshot},
    {"quit", Quit},
};

// Printable ASCII and tabs only: the names end up in logs and lookups.
bool IsPlainText(std::string_view line) {
  return std::all_of(line.begin(), line.end(),
                     [](char c) { return c == '\t' || (c >= 0x20 && c <= 0x7e); });
}

std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while ((at = line.find_first_not_of(" \t", at)) != std::string_view::npos) {
    const std::size_t end = std::min(line.find_first_of(" \t", at), line.size());
    words.push_back(line.substr(at, end - at));
    at = end;
  }
  return words;
}

// Parses one line into `out`; returns the fault, or an empty string.
std::string ParseLine(std::string_view text, double& lastTime, std::vector<InputCommand>& out) {
  if (text.size() > InputScript::kMaxLineBytes) {
    return fmt::format("longer than {} bytes", InputScript::kMaxLineBytes);
  }
  if (!IsPlainText(text)) return "holds a byte that is not printable ASCII";
  const std::vector<std::string_view> words = Words(text.substr(0, text.find('#')));
  if (words.empty()) return {};
  if (words.size() < 2) return "needs a time and a command";
  std::string error;
  Line line{0, Args(words).subspan(2), out, error};
  const std::optional<double> time = line.Number(words[0], 0, InputScript::kMaxTime, "time");
  if (!time) return error;
  if (*time < lastTime)
    return fmt::format("time {} is before the line above's {}", *time, lastTime);
  const auto* command = std::find_if(std::begin(kCommands), std::end(kCommands),
                                     [&](const Command& c) { return c.word == words[1]; });
  if (command == std::end(kCommands)) return fmt::format("unknown command '{}'", words[1]);
  line.time = lastTime = *time;
  command->handler(line);
  return error;
}

}  // namespace

std::optional<InputScript> InputScript::Parse(std::string_view text,
                                              std::vector<std::string>* errors) {
  Faults faults(errors);
  if (text.size() > kMaxFileBytes) {
    faults.Add(fmt::format("the script has {} bytes, more than {}", text.size(), kMaxFileBytes));
    return std::nullopt;
  }
  InputScript script;
  double lastTime = 0;
  std::size_t lineNumber = 0;
  for (std::size_t at = 0; at < text.size();) {
    if (++lineNumber > kMaxLines) {
      faults.Add(fmt::format("more than {} lines", kMaxLines));
      break;
    }
    const std::size_t end = std::min(text.find('\n', at), text.size());
    std::string_view content = text.substr(at, end - at);
    if (content.ends_with('\r')) content.remove_suffix(1);
    at = end + 1;
    std::string fault = ParseLine(content, lastTime, script.commands_);
    if (!fault.empty()) faults.Add(fmt::format("line {}: {}", lineNumber, fault));
  }
  faults.Finish();
  if (faults.any()) return std::nullopt;
  std::stable_sort(script.commands_.begin(), script.commands_.end(),
                   [](const InputCommand& a, const InputCommand& b) { return a.time < b.time; });
  return script;
}

namespace {

// At most `limit` bytes of a regular file, or nullopt with *error a pattern for the
// file's description ("cannot open {}"). O_NONBLOCK, then fstat on
// what was opened: a FIFO no one writes must not hang the game in open.
std::optional<std::string> ReadRegularFile(const std::filesystem::path& file, std::size_t limit,
                                           std::string* error) {
  const int fd = open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    *error = "cannot open {}";
    return std::nullopt;
  }
  struct stat info {};
  std::optional<std::string> text;
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    *error = "{} is not a regular file";
  } else {
    text.emplace(limit, '\0');
    std::size_t filled = 0;
    while (filled < limit) {
      const ssize_t got = read(fd, text->data() + filled, limit - filled);
      if (got == 0) break;
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) {
        *error = "cannot read {}";
        text.reset();
        break;
      }
      filled += static_cast<std::size_t>(got);
    }
    if (text) text->resize(filled);
  }
  close(fd);
  return text;
}

}  // namespace

std::optional<InputScript> InputScript::Load(const std::filesystem::path& file,
                                             std::vector<std::string>* errors) {
  std::string error;
  // One byte past the limit is enough to know the file is too big.
  const std::optional<std::string> text = ReadRegularFile(file, kMaxFileBytes + 1, &error);
  if (!text) {
    const std::string what = fmt::format("the input script '{}'", file.string());
    if (errors) errors->push_back(fmt::format(fmt::runtime(error), what));
    return std::nullopt;
  }
  return Parse(*text, errors);
}

}  // namespace platform
