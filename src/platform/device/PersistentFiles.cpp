#include "platform/device/PersistentFiles.h"

#include <system_error>

#include "platform/device/DurableFile.h"
#include "platform/device/StreamingAssets.h"

namespace platform {

std::optional<std::filesystem::path> PersistentFiles::FolderOf(std::string_view subfolder,
                                                               std::string* error) const {
  if (subfolder.empty()) return folder_;
  std::string reason;
  if (!StreamingAssets::IsPlainFileName(subfolder, &reason)) {
    if (error) *error = "subfolder: " + reason;
    return std::nullopt;
  }
  return folder_ / subfolder;
}

std::optional<std::filesystem::path> PersistentFiles::PathOf(std::string_view subfolder,
                                                             std::string_view name,
                                                             std::string* error) const {
  auto folder = FolderOf(subfolder, error);
  if (!folder) return std::nullopt;
  std::string reason;
  if (!StreamingAssets::IsPlainFileName(name, &reason)) {
    if (error) *error = reason;
    return std::nullopt;
  }
  return *folder / name;
}

std::optional<std::vector<std::uint8_t>> PersistentFiles::Read(std::string_view subfolder,
                                                               std::string_view name,
                                                               std::size_t maxBytes,
                                                               std::string* error) const {
  auto folder = FolderOf(subfolder, error);
  if (!folder) return std::nullopt;
  return StreamingAssets::ReadAssetFile(*folder, name, maxBytes, error);
}

bool PersistentFiles::Exists(std::string_view subfolder, std::string_view name) const {
  auto path = PathOf(subfolder, name, nullptr);
  std::error_code ignored;
  return path && std::filesystem::exists(*path, ignored);
}

bool PersistentFiles::Replace(std::string_view subfolder, std::string_view name,
                              std::span<const std::uint8_t> bytes, std::string* error) const {
  auto path = PathOf(subfolder, name, error);
  if (!path) return false;
  std::error_code created;
  std::filesystem::create_directories(path->parent_path(), created);
  if (created) {
    if (error) *error = "cannot create " + path->parent_path().string() + ": " + created.message();
    return false;
  }
  std::string reason;
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (DurableFile::Replace(*path, text, &reason)) return true;
  if (error) *error = std::move(reason);
  return false;
}

bool PersistentFiles::Remove(std::string_view subfolder, std::string_view name,
                             std::string* error) const {
  auto path = PathOf(subfolder, name, error);
  if (!path) return false;
  std::error_code removed;
  std::filesystem::remove(*path, removed);
  if (removed && error) *error = "cannot remove " + path->string() + ": " + removed.message();
  return !removed;
}

}  // namespace platform
