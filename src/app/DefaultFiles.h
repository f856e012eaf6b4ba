#pragma once

#include <cstddef>
#include <filesystem>
#include <string_view>

#include "platform/device/PersistentFiles.h"
#include "platform/engine/Engine.h"

namespace app {

/// The publisher's files a fresh install starts with (the privacy text, the promotion
/// document), copied from content/Defaults/<GameId>/ into <persistent data folder>/<GameId>/
/// where the game reads them. A file already there is never replaced: it may be newer.
class DefaultFiles {
 public:
  static constexpr std::size_t kMaxFileBytes = 1024 * 1024;

  /// Copies each plain file of `defaults`/`gameId` that `files` lacks under `gameId`;
  /// returns how many were copied. A missing defaults folder copies nothing; a file that
  /// cannot be read or written is skipped with a log line.
  static int Seed(const platform::PersistentFiles& files, const std::filesystem::path& defaults,
                  std::string_view gameId);
  /// The engine's own: "Defaults" beside its streaming-assets folder, the app's package id.
  static int Seed(platform::Engine& engine);
};

}  // namespace app
