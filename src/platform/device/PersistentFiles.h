#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

/// The game's own files in its persistent data folder (cached icons, the publisher's
/// configuration), reached only by plain names: a file directly in the folder, or in
/// one plainly named subfolder of it.
class PersistentFiles {
 public:
  PersistentFiles() = default;
  explicit PersistentFiles(std::filesystem::path folder) : folder_(std::move(folder)) {}
  const std::filesystem::path& folder() const { return folder_; }

  /// Where `name` is, inside `subfolder` unless that is empty; nullopt with the reason
  /// in *error (when not null) for a name that is not plain.
  std::optional<std::filesystem::path> PathOf(std::string_view subfolder, std::string_view name,
                                              std::string* error) const;
  /// The file's bytes, or nullopt with the reason: a refused name, a missing or special
  /// file, or one above maxBytes.
  std::optional<std::vector<std::uint8_t>> Read(std::string_view subfolder, std::string_view name,
                                                std::size_t maxBytes, std::string* error) const;
  /// True when the file exists and its name is plain.
  bool Exists(std::string_view subfolder, std::string_view name) const;
  /// Writes the whole file or leaves the old one (see DurableFile::Replace), creating
  /// the subfolder when needed.
  bool Replace(std::string_view subfolder, std::string_view name,
               std::span<const std::uint8_t> bytes, std::string* error) const;
  /// Removes the file; false with the reason when it was there and stays.
  bool Remove(std::string_view subfolder, std::string_view name, std::string* error) const;

 private:
  std::optional<std::filesystem::path> FolderOf(std::string_view subfolder,
                                                std::string* error) const;

  std::filesystem::path folder_;
};

}  // namespace platform
