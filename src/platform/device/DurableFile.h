#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

/// Writes that survive a crash or a power cut whole or not at all.
class DurableFile {
 public:
  /// Writes the bytes to the file (created or truncated) and waits until they are on disk.
  static bool WriteSynced(const std::filesystem::path& file, std::string_view bytes,
                          std::string* error);
  /// Puts the folder's entries (a rename into it) on disk.
  static bool SyncFolder(const std::filesystem::path& folder, std::string* error);
  /// Replaces the file through a temporary file beside it and a rename, so a reader
  /// sees the old bytes or the new, never half of them. The temporary goes on failure.
  static bool Replace(const std::filesystem::path& file, std::string_view bytes,
                      std::string* error);
};

}  // namespace platform
