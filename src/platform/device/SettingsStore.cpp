#include "platform/device/SettingsStore.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>
#include <utility>

#include "platform/base/Log.h"
#include "platform/device/DurableFile.h"

namespace platform {

namespace {

namespace fs = std::filesystem;

static_assert(sizeof(int) == sizeof(int32_t), "settings integers are 32-bit");

std::string ErrnoText() {
  return std::generic_category().message(errno);
}

// Keys come from callers and files alike; keep each log entry on one readable line.
std::string Printable(std::string_view key) {
  constexpr size_t kShown = 64;
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  for (unsigned char c : key.substr(0, kShown)) {
    if (c >= 0x20 && c < 0x7f && c != '\\') {
      out.push_back(static_cast<char>(c));
    } else {
      out += {'\\', 'x', kHex[c >> 4], kHex[c & 0xf]};
    }
  }
  if (key.size() > kShown) out += "...";
  return out;
}

bool Fail(std::string* error, std::string message) {
  *error = std::move(message);
  return false;
}

bool Refuse(std::string_view key, const std::string& why) {
  Log::Write("settings: refused to store key '" + Printable(key) + "': " + why);
  return false;
}

struct ReadOutcome {
  std::optional<SettingsFile::Values> values;
  std::string error;
  bool missing = false;
};

// Reads at most one byte past the size limit, so the parser sees an oversized file
// without us holding all of it.
bool ReadBounded(int fd, std::string& bytes, std::string* error) {
  struct stat info {};
  if (fstat(fd, &info) != 0) return Fail(error, "cannot stat: " + ErrnoText());
  if (!S_ISREG(info.st_mode)) return Fail(error, "not a regular file");
  size_t capacity = std::min<size_t>(info.st_size, SettingsFile::kMaxFileBytes) + 1;
  bytes.resize(capacity);
  size_t filled = 0;
  while (filled < capacity) {
    ssize_t got = read(fd, bytes.data() + filled, capacity - filled);
    if (got == 0) break;
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return Fail(error, "cannot read: " + ErrnoText());
    filled += static_cast<size_t>(got);
  }
  bytes.resize(filled);
  return true;
}

ReadOutcome ReadSettings(const fs::path& file) {
  ReadOutcome outcome;
  // O_NONBLOCK: a FIFO planted under the file's name must not hang the game.
  int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    outcome.missing = errno == ENOENT;
    outcome.error = outcome.missing ? "missing" : "cannot open: " + ErrnoText();
    return outcome;
  }
  std::string bytes;
  bool read = ReadBounded(fd, bytes, &outcome.error);
  close(fd);
  if (read) outcome.values = SettingsFile::Parse(bytes, &outcome.error);
  return outcome;
}

// A second name for the current file, which is never written in place, so the copy
// stays whole. While the old name is gone, the current file is itself a good copy.
void KeepLastGoodCopy(const fs::path& current, const fs::path& copy) {
  if (unlink(copy.c_str()) != 0 && errno != ENOENT) {
    Log::Write("settings: cannot replace last good copy " + copy.string() + ": " + ErrnoText());
    return;
  }
  if (link(current.c_str(), copy.c_str()) != 0) {
    Log::Write("settings: cannot keep last good copy " + copy.string() + ": " + ErrnoText());
  }
}

// Every writer's temporary file, ours or another's, and the unnamed one of older builds.
bool IsTemporaryName(const std::string& name) {
  return name.starts_with("settings.dat") && name.ends_with(".tmp");
}

}  // namespace

SettingsStore::SettingsStore(fs::path folder)
    : folder_(std::move(folder)),
      primary_(folder_ / "settings.dat"),
      backup_(folder_ / "settings.bak"),
      temporary_(folder_ / ("settings.dat." + std::to_string(getpid()) + ".tmp")) {
  std::error_code error;
  fs::create_directories(folder_, error);
  if (error) Log::Write("settings: cannot create " + folder_.string() + ": " + error.message());
  Lock();
  Load();
}

SettingsStore::~SettingsStore() {
  if (lockFd_ >= 0) close(lockFd_);
}

// flock locks belong to the open file, so a second store in this same process
// is shut out as surely as another process. A folder that cannot hold a lock
// (a file system without flock) is written as before, under unique temporary names.
void SettingsStore::Lock() {
  const fs::path lockFile = folder_ / "settings.lock";
  lockFd_ = open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0644);
  if (lockFd_ < 0) return;  // the folder is unusable; every write will say so
  if (flock(lockFd_, LOCK_EX | LOCK_NB) == 0) {
    locked_ = true;
    return;
  }
  if (errno == EWOULDBLOCK) {
    heldElsewhere_ = true;
  } else {
    Log::Write("settings: cannot lock " + lockFile.string() + ": " + ErrnoText());
  }
  close(lockFd_);
  lockFd_ = -1;
}

void SettingsStore::RemoveLeftoverTemporaries() {
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder_, error)) {
    // Only under the lock: without it another writer may be filling one.
    if (IsTemporaryName(entry.path().filename().string())) fs::remove(entry.path(), error);
  }
}

int SettingsStore::GetInt(std::string_view key, int defaultValue) const {
  auto entry = values_.find(key);
  if (entry == values_.end()) return defaultValue;
  const auto* number = std::get_if<int32_t>(&entry->second);
  return number ? *number : defaultValue;
}

std::string SettingsStore::GetString(std::string_view key, std::string_view defaultValue) const {
  auto entry = values_.find(key);
  if (entry == values_.end()) return std::string(defaultValue);
  const auto* text = std::get_if<std::string>(&entry->second);
  return text ? *text : std::string(defaultValue);
}

bool SettingsStore::HasKey(std::string_view key) const {
  return values_.contains(key);
}

bool SettingsStore::SetInt(std::string_view key, int value) {
  return Set(key, int32_t{value});
}

bool SettingsStore::SetString(std::string_view key, std::string_view value) {
  return Set(key, std::string(value));
}

void SettingsStore::Load() {
  // A crash mid-write leaves these behind; they were never acknowledged.
  if (locked_) RemoveLeftoverTemporaries();

  ReadOutcome primary = ReadSettings(primary_);
  if (primary.values) {
    values_ = std::move(*primary.values);
    primaryIsGood_ = true;
    return;
  }
  ReadOutcome backup = ReadSettings(backup_);
  if (primary.missing && backup.missing) return;  // fresh install
  Log::Write("settings: " + primary_.string() + " is unusable (" + primary.error +
             "); falling back to " + backup_.string());
  if (backup.values) {
    values_ = std::move(*backup.values);
    return;
  }
  Log::Write("settings: " + backup_.string() + " is unusable (" + backup.error +
             "); starting with empty settings");
}

bool SettingsStore::Set(std::string_view key, SettingsFile::Value value) {
  std::string error;
  if (heldElsewhere_) return Refuse(key, "another store holds " + folder_.string());
  if (!SettingsFile::CheckEntry(key, value, &error)) return Refuse(key, error);
  if (!values_.contains(key) && values_.size() >= SettingsFile::kMaxKeys) {
    return Refuse(key, "already holding " + std::to_string(values_.size()) + " keys");
  }
  auto [entry, inserted] = values_.try_emplace(std::string(key));
  SettingsFile::Value previous = std::exchange(entry->second, std::move(value));
  std::string bytes = SettingsFile::Serialize(values_);
  if (bytes.size() > SettingsFile::kMaxFileBytes) {
    if (inserted) {
      values_.erase(entry);
    } else {
      entry->second = std::move(previous);
    }
    return Refuse(key, "settings would take " + std::to_string(bytes.size()) +
                           " bytes, over the limit of " +
                           std::to_string(SettingsFile::kMaxFileBytes));
  }
  return Save(bytes);
}

bool SettingsStore::Save(const std::string& bytes) {
  std::string error;
  if (WriteDurably(bytes, &error)) return true;
  unlink(temporary_.c_str());
  Log::Write("settings: could not save " + primary_.string() + " (" + error +
             "); the change is kept in memory only");
  return false;
}

bool SettingsStore::WriteDurably(const std::string& bytes, std::string* error) {
  if (!DurableFile::WriteSynced(temporary_, bytes, error)) return false;
  if (primaryIsGood_) KeepLastGoodCopy(primary_, backup_);
  if (rename(temporary_.c_str(), primary_.c_str()) != 0) {
    return Fail(error, "cannot rename " + temporary_.string() + ": " + ErrnoText());
  }
  primaryIsGood_ = true;
  return DurableFile::SyncFolder(folder_, error);
}

}  // namespace platform
