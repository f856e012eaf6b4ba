#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace platform {

/// The bytes of a settings file, and nothing else: no I/O.
///
/// Layout, all integers little-endian:
///   "SNPS" magic, u32 version, u32 entry count,
///   per entry: u8 type (0 int, 1 string), u32 key length, key bytes,
///              then an i32 for an int or a u32 length and the bytes for a string,
///   u32 CRC-32 of every byte before it.
/// Keys and strings are raw bytes, so newlines, NUL and UTF-8 need no escaping.
class SettingsFile {
 public:
  using Value = std::variant<int32_t, std::string>;
  using Values = std::map<std::string, Value, std::less<>>;

  // A hostile file must not be able to make the game allocate without bound.
  static constexpr size_t kMaxFileBytes = 4 * 1024 * 1024;
  static constexpr size_t kMaxKeyBytes = 256;
  static constexpr size_t kMaxStringBytes = 64 * 1024;
  static constexpr size_t kMaxKeys = 10'000;
  static constexpr uint32_t kVersion = 1;

  static std::string Serialize(const Values& values);

  /// The values the bytes hold, or nullopt with the reason in *error (when error is not null).
  static std::optional<Values> Parse(std::string_view bytes, std::string* error);

  /// Whether one entry is within the limits; the reason goes to *error when it is not.
  /// Keys must not be empty.
  static bool CheckEntry(std::string_view key, const Value& value, std::string* error);

  /// CRC-32 (the zlib / IEEE 802.3 one), as stored in the trailer.
  static uint32_t Checksum(std::string_view bytes);
};

}  // namespace platform
