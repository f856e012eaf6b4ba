#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/base/Bitmap.h"
#include "platform/net/HttpRequest.h"

namespace platform {
class PersistentFiles;
}

namespace promo {

/// The promoted apps' icons cached in the persistent data folder, one file per package id
/// (the id followed by ".png"). Only bytes that decoded are ever written, and a cached file
/// that no longer decodes is removed, so an icon is shown whole or fetched again.
class IconCache {
 public:
  static constexpr std::size_t kMaxIconBytes = 2 * 1024 * 1024;
  static constexpr int kMaxIconSide = 1024;
  static constexpr std::chrono::milliseconds kConnectTimeout{10'000};
  static constexpr std::chrono::milliseconds kTotalTimeout{30'000};

  /// The cache file of a package id; empty for an id that breaks the package id rule.
  static std::string FileName(std::string_view packageId);
  /// The GET of an icon address, with the icon size cap and time-outs.
  static platform::HttpRequest Request(std::string address);
  /// Untrusted bytes as an icon within the icon limits, or nullopt with the reason.
  static std::optional<platform::Bitmap> Decode(std::span<const std::uint8_t> bytes,
                                                std::string* error);

  /// True when the package id is valid and its file is there.
  static bool Contains(const platform::PersistentFiles& files, std::string_view packageId);
  /// The cached icon; nullopt when absent, and a file that cannot be read or decoded is
  /// removed (with a log line) so that the caller fetches it again.
  static std::optional<platform::Bitmap> Load(const platform::PersistentFiles& files,
                                              std::string_view packageId);
  /// Decodes the downloaded bytes and caches them only when they decoded. The image is
  /// returned even when writing failed (logged); nullopt with the reason when it did not decode.
  static std::optional<platform::Bitmap> Store(const platform::PersistentFiles& files,
                                               std::string_view packageId,
                                               std::span<const std::uint8_t> bytes,
                                               std::string* error);
};

}  // namespace promo
