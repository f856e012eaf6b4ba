#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

/// The read-only files shipped with the game (splash and consent images), and the one
/// safe way to read a named file out of a folder.
class StreamingAssets {
 public:
  StreamingAssets() = default;
  explicit StreamingAssets(std::filesystem::path folder) : folder_(std::move(folder)) {}
  /// This run's folder, as the engine was given it.
  const std::filesystem::path& folder() const { return folder_; }

  // Where the folder is
  /// The first that applies: the command-line path when not empty; $SNIPER_STREAMING_ASSETS
  /// when not empty; content/StreamingAssets in the parent of the executable's folder, or in
  /// that folder, whichever exists first; a relative "content/StreamingAssets".
  static std::filesystem::path Resolve(const std::optional<std::filesystem::path>& fromCommandLine);
  /// The same, for an executable at that path (tests).
  static std::filesystem::path Resolve(const std::optional<std::filesystem::path>& fromCommandLine,
                                       const std::filesystem::path& executable);

  // Reading
  /// True for a name that can only mean a file directly in the folder: not empty, at most
  /// 255 bytes, without '/', '\\', NUL or "..". The reason goes to *error otherwise.
  static bool IsPlainFileName(std::string_view name, std::string* error);
  /// The bytes of the regular file `name` in `folder`, or nullopt with the reason in *error
  /// (when not null) for a refused name, a missing or special file, or one above maxBytes.
  static std::optional<std::vector<std::uint8_t>> ReadAssetFile(const std::filesystem::path& folder,
                                                                std::string_view name,
                                                                std::size_t maxBytes,
                                                                std::string* error);

 private:
  std::filesystem::path folder_;
};

}  // namespace platform
