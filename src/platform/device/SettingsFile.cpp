#include "platform/device/SettingsFile.h"

#include <array>

namespace platform {

namespace {

constexpr std::string_view kMagic = "SNPS";
constexpr uint8_t kIntType = 0;
constexpr uint8_t kStringType = 1;
constexpr size_t kHeaderBytes = 12;  // magic, version, entry count
constexpr size_t kTrailerBytes = 4;  // checksum

constexpr std::array<uint32_t, 256> MakeCrcTable() {
  std::array<uint32_t, 256> table{};
  for (uint32_t i = 0; i < table.size(); ++i) {
    uint32_t c = i;
    for (int bit = 0; bit < 8; ++bit) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[i] = c;
  }
  return table;
}

constexpr std::array<uint32_t, 256> kCrcTable = MakeCrcTable();

void AppendU32(std::string& out, uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>(value >> shift));
}

void AppendBytes(std::string& out, std::string_view bytes) {
  AppendU32(out, static_cast<uint32_t>(bytes.size()));
  out.append(bytes);
}

uint32_t DecodeU32(std::string_view fourBytes) {
  uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<uint8_t>(fourBytes[i]);
  return value;
}

bool Fail(std::string* error, std::string message) {
  if (error) *error = std::move(message);
  return false;
}

bool KeyFits(std::string_view key, std::string* error) {
  if (key.empty()) return Fail(error, "empty key");
  if (key.size() > SettingsFile::kMaxKeyBytes) {
    return Fail(error, "key of " + std::to_string(key.size()) + " bytes exceeds the limit of " +
                           std::to_string(SettingsFile::kMaxKeyBytes));
  }
  return true;
}

bool StringFits(size_t length, std::string* error) {
  if (length <= SettingsFile::kMaxStringBytes) return true;
  return Fail(error, "string of " + std::to_string(length) + " bytes exceeds the limit of " +
                         std::to_string(SettingsFile::kMaxStringBytes));
}

// The Take functions consume from the front of `rest` and never read past its end.
std::optional<std::string_view> Take(std::string_view& rest, size_t count) {
  if (count > rest.size()) return std::nullopt;
  std::string_view taken = rest.substr(0, count);
  rest.remove_prefix(count);
  return taken;
}

std::optional<uint8_t> TakeU8(std::string_view& rest) {
  auto taken = Take(rest, 1);
  if (!taken) return std::nullopt;
  return static_cast<uint8_t>((*taken)[0]);
}

std::optional<uint32_t> TakeU32(std::string_view& rest) {
  auto taken = Take(rest, 4);
  if (!taken) return std::nullopt;
  return DecodeU32(*taken);
}

// A u32 length followed by that many bytes.
bool TakeSized(std::string_view& rest, std::string_view what, std::string_view& out,
               std::string* error) {
  auto length = TakeU32(rest);
  if (!length) return Fail(error, "truncated " + std::string(what) + " length");
  auto taken = Take(rest, *length);
  if (!taken) {
    return Fail(error,
                std::string(what) + " length " + std::to_string(*length) + " runs past the end");
  }
  out = *taken;
  return true;
}

bool ReadValue(uint8_t type, std::string_view& rest, SettingsFile::Value& out, std::string* error) {
  if (type == kIntType) {
    auto raw = TakeU32(rest);
    if (!raw) return Fail(error, "truncated int value");
    out = static_cast<int32_t>(*raw);
    return true;
  }
  if (type == kStringType) {
    std::string_view text;
    if (!TakeSized(rest, "string", text, error) || !StringFits(text.size(), error)) return false;
    out = std::string(text);
    return true;
  }
  return Fail(error, "unknown value type " + std::to_string(type));
}

bool ReadEntry(std::string_view& rest, SettingsFile::Values& values, std::string* error) {
  auto type = TakeU8(rest);
  if (!type) return Fail(error, "truncated entry");
  std::string_view key;
  if (!TakeSized(rest, "key", key, error) || !KeyFits(key, error)) return false;
  SettingsFile::Value value;
  if (!ReadValue(*type, rest, value, error)) return false;
  if (!values.emplace(key, std::move(value)).second) return Fail(error, "duplicate key");
  return true;
}

bool ReadEntries(std::string_view& rest, uint32_t count, SettingsFile::Values& values,
                 std::string* error) {
  if (count > SettingsFile::kMaxKeys) {
    return Fail(error, "entry count " + std::to_string(count) + " exceeds the limit of " +
                           std::to_string(SettingsFile::kMaxKeys));
  }
  for (uint32_t i = 0; i < count; ++i) {
    std::string entryError;
    if (!ReadEntry(rest, values, &entryError)) {
      return Fail(error, "entry " + std::to_string(i) + ": " + entryError);
    }
  }
  if (rest.size() != 0) {
    return Fail(error, std::to_string(rest.size()) + " stray bytes after the last entry");
  }
  return true;
}

bool CheckEnvelope(std::string_view bytes, std::string* error) {
  if (bytes.size() > SettingsFile::kMaxFileBytes) {
    return Fail(error, "file of " + std::to_string(bytes.size()) + " bytes exceeds the limit of " +
                           std::to_string(SettingsFile::kMaxFileBytes));
  }
  if (bytes.size() < kHeaderBytes + kTrailerBytes) return Fail(error, "too short");
  if (!bytes.starts_with(kMagic)) return Fail(error, "not a settings file (bad magic)");
  uint32_t version = DecodeU32(bytes.substr(4, 4));
  if (version != SettingsFile::kVersion) {
    return Fail(error, "unsupported version " + std::to_string(version));
  }
  std::string_view content = bytes.substr(0, bytes.size() - kTrailerBytes);
  if (DecodeU32(bytes.substr(content.size())) != SettingsFile::Checksum(content)) {
    return Fail(error, "checksum mismatch (truncated or corrupted)");
  }
  return true;
}

}  // namespace

std::string SettingsFile::Serialize(const Values& values) {
  std::string out(kMagic);
  AppendU32(out, kVersion);
  AppendU32(out, static_cast<uint32_t>(values.size()));
  for (const auto& [key, value] : values) {
    out.push_back(
        static_cast<char>(std::holds_alternative<int32_t>(value) ? kIntType : kStringType));
    AppendBytes(out, key);
    if (const auto* number = std::get_if<int32_t>(&value)) {
      AppendU32(out, static_cast<uint32_t>(*number));
    } else {
      AppendBytes(out, std::get<std::string>(value));
    }
  }
  AppendU32(out, Checksum(out));
  return out;
}

std::optional<SettingsFile::Values> SettingsFile::Parse(std::string_view bytes,
                                                        std::string* error) {
  if (!CheckEnvelope(bytes, error)) return std::nullopt;
  std::string_view entries =
      bytes.substr(kHeaderBytes, bytes.size() - kHeaderBytes - kTrailerBytes);
  Values values;
  if (!ReadEntries(entries, DecodeU32(bytes.substr(8, 4)), values, error)) return std::nullopt;
  return values;
}

bool SettingsFile::CheckEntry(std::string_view key, const Value& value, std::string* error) {
  if (!KeyFits(key, error)) return false;
  const auto* text = std::get_if<std::string>(&value);
  return !text || StringFits(text->size(), error);
}

uint32_t SettingsFile::Checksum(std::string_view bytes) {
  uint32_t crc = 0xFFFFFFFFu;
  for (char byte : bytes) crc = kCrcTable[(crc ^ static_cast<uint8_t>(byte)) & 0xFF] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

}  // namespace platform
