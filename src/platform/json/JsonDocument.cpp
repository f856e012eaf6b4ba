#include "platform/json/JsonDocument.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <nlohmann/json.hpp>
#include <unordered_set>
#include <vector>

namespace platform {
namespace {

using nlohmann::json;

std::optional<JsonDocument> Refuse(std::string* error, std::string reason) {
  if (error) *error = std::move(reason);
  return std::nullopt;
}

// A key as a path step: plain words as ".key", anything else quoted with its
// control bytes, quotes and backslashes escaped, and cut short.
std::string PathStep(std::string_view key) {
  constexpr std::size_t kShown = 40;
  const bool plain = !key.empty() && key.size() <= kShown &&
                     key.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_") ==
                         std::string_view::npos;
  if (plain) return "." + std::string(key);
  std::string step = "[\"";
  for (char c : key.substr(0, kShown)) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      step += '\\';
      step += c;
    } else if (byte < 0x20 || byte == 0x7f) {
      step += fmt::format("\\x{:02x}", byte);
    } else {
      step += c;
    }
  }
  if (key.size() > kShown) step += "...";
  return step + "\"]";
}

// nlohmann's message without its "[json.exception.parse_error.101] parse error at
// line 1, column 2: " lead: the byte offset says where.
std::string_view Reason(std::string_view what) {
  if (what.starts_with('[')) what.remove_prefix(std::min(what.size(), what.find("] ") + 2));
  if (what.starts_with("parse error")) {
    if (const auto colon = what.find(": "); colon != std::string_view::npos) what.remove_prefix(colon + 2);
  }
  return what;
}

// Builds the tree from nlohmann's events, one open container per frame, and
// stops the parser at the first value over a cap.
class TreeBuilder : public nlohmann::json_sax<json> {
 public:
  explicit TreeBuilder(std::size_t size) : size_(size) {}

  bool null() override { return Put(JsonValue()); }
  bool boolean(bool value) override { return Put(JsonValue(value)); }
  bool number_integer(number_integer_t value) override { return Put(JsonValue(static_cast<double>(value))); }
  bool number_unsigned(number_unsigned_t value) override { return Put(JsonValue(static_cast<double>(value))); }
  bool number_float(number_float_t value, const string_t&) override {
    if (!std::isfinite(value)) return Fail(Path() + ": number is out of range");
    return Put(JsonValue(static_cast<double>(value)));
  }
  bool string(string_t& value) override {
    if (!FitsCap(value)) return false;
    return Put(JsonValue(std::move(value)));
  }
  bool binary(binary_t&) override { return Fail(Path() + ": binary values are not JSON"); }

  bool start_object(std::size_t) override { return Open(JsonValue::Object()); }
  bool key(string_t& key) override {
    Frame& frame = open_.back();
    frame.key = key;
    if (!FitsCap(key)) return false;
    if (!frame.keys.insert(key).second) return Fail(Path() + ": key appears twice in one object");
    return true;
  }
  bool end_object() override { return Close(); }
  bool start_array(std::size_t) override { return Open(JsonValue::Array()); }
  bool end_array() override { return Close(); }

  // `position` counts the bytes read, the offending one among them.
  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& fault) override {
    return Fail(fmt::format("malformed JSON at byte {}: {}", std::min(position == 0 ? 0 : position - 1, size_),
                            Reason(fault.what())));
  }

  JsonValue TakeRoot() { return std::move(root_); }
  const std::string& error() const { return error_; }

 private:
  struct Frame {
    JsonValue value;
    std::unordered_set<std::string> keys;
    std::optional<std::string> key;  // of the member being read
    std::size_t items = 0;
  };

  bool Fail(std::string reason) {
    if (error_.empty()) error_ = std::move(reason);
    return false;
  }

  bool FitsCap(const std::string& text) {
    if (text.size() <= JsonDocument::kMaxStringBytes) return true;
    return Fail(fmt::format("{}: string of {} bytes is over the cap of {}", Path(), text.size(),
                            JsonDocument::kMaxStringBytes));
  }

  bool Open(JsonValue container) {
    if (open_.size() >= static_cast<std::size_t>(JsonDocument::kMaxDepth)) {
      return Fail(fmt::format("{}: nests deeper than {}", Path(), JsonDocument::kMaxDepth));
    }
    open_.push_back(Frame{std::move(container), {}, {}, 0});
    return true;
  }

  bool Close() {
    JsonValue done = std::move(open_.back().value);
    open_.pop_back();
    return Put(std::move(done));
  }

  bool Put(JsonValue value) {
    if (open_.empty()) {
      root_ = std::move(value);
      return true;
    }
    Frame& frame = open_.back();
    if (frame.value.kind() == JsonValue::Kind::Object) {
      frame.value.Add(std::move(frame.key).value_or(""), std::move(value));
      frame.key.reset();
    } else {
      frame.value.Append(std::move(value));
      ++frame.items;
    }
    return true;
  }

  // Where the value being read sits: "$", then a step per open container.
  std::string Path() const {
    std::string path = "$";
    for (const Frame& frame : open_) {
      if (frame.value.kind() == JsonValue::Kind::Object) {
        if (frame.key) path += PathStep(*frame.key);
      } else {
        path += fmt::format("[{}]", frame.items);
      }
    }
    return path;
  }

  std::size_t size_;  // of the text
  std::vector<Frame> open_;
  JsonValue root_;
  std::string error_;
};

}  // namespace

std::optional<JsonDocument> JsonDocument::Parse(std::string_view text, std::string* error) {
  if (text.size() > kMaxBytes) {
    return Refuse(error, fmt::format("document of {} bytes is over the cap of {}", text.size(), kMaxBytes));
  }
  TreeBuilder builder(text.size());
  try {
    if (!json::sax_parse(text.begin(), text.end(), &builder)) {
      return Refuse(error, builder.error().empty() ? "malformed JSON" : builder.error());
    }
  } catch (const std::exception& fault) {
    // The builder throws nothing itself; this is the parser's own or an allocation.
    return Refuse(error, std::string("JSON could not be read: ") + fault.what());
  }
  return JsonDocument(builder.TakeRoot());
}

}  // namespace platform
