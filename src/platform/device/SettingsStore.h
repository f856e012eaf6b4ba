#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/device/SettingsFile.h"

namespace platform {

/// The game's saved progress: typed values under string keys, kept in
/// "settings.dat" in one folder. Every write is on disk before the setter returns,
/// and a crash at any moment leaves the newest acknowledged write or the one before.
/// One writer per folder: the store holds a lock on the folder for its life, and
/// a store that finds it held elsewhere reads but refuses every write. Not thread-safe.
class SettingsStore {
 public:
  /// Creates the folder when absent and loads what it holds. Never fails: damage is
  /// logged, and the store falls back to the last good copy, then to empty.
  explicit SettingsStore(std::filesystem::path folder);
  ~SettingsStore();
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  /// Whether another store, in this process or another, holds the folder, so that
  /// every write here is refused.
  bool heldElsewhere() const { return heldElsewhere_; }
  const std::filesystem::path& folder() const { return folder_; }

  /// The value under the key, or defaultValue when it is absent or holds a string.
  int GetInt(std::string_view key, int defaultValue = 0) const;
  /// The value under the key, or defaultValue when it is absent or holds an int.
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
  bool HasKey(std::string_view key) const;

  /// True once the value is durable. A value beyond the limits is refused and changes
  /// nothing; a value that cannot be saved stays in memory and the next write retries.
  /// Both are logged.
  bool SetInt(std::string_view key, int value);
  bool SetString(std::string_view key, std::string_view value);

 private:
  void Lock();
  void RemoveLeftoverTemporaries();
  void Load();
  bool Set(std::string_view key, SettingsFile::Value value);
  bool Save(const std::string& bytes);
  bool WriteDurably(const std::string& bytes, std::string* error);

  std::filesystem::path folder_;
  std::filesystem::path primary_;
  std::filesystem::path backup_;
  std::filesystem::path temporary_;
  SettingsFile::Values values_;
  // Only a primary known to be good may become the last good copy.
  bool primaryIsGood_ = false;
  int lockFd_ = -1;
  bool locked_ = false;
  bool heldElsewhere_ = false;
};

}  // namespace platform
