#include "platform/device/DurableFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace platform {

namespace {

std::string ErrnoText() {
  return std::generic_category().message(errno);
}

bool Fail(std::string* error, std::string message) {
  *error = std::move(message);
  return false;
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

}  // namespace

bool DurableFile::WriteSynced(const std::filesystem::path& file, std::string_view bytes,
                              std::string* error) {
  auto fail = [&](std::string_view step) {
    return Fail(error, std::string(step) + " " + file.string() + ": " + ErrnoText());
  };
  int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return fail("cannot create");
  if (!WriteAll(fd, bytes) || fsync(fd) != 0) {
    fail("cannot write");
    close(fd);
    return false;
  }
  // Some file systems only report a failed write-back at close.
  return close(fd) == 0 || fail("cannot write");
}

bool DurableFile::SyncFolder(const std::filesystem::path& folder, std::string* error) {
  int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return Fail(error, "cannot open " + folder.string() + ": " + ErrnoText());
  bool synced = fsync(fd) == 0;
  if (!synced) *error = "cannot sync " + folder.string() + ": " + ErrnoText();
  close(fd);
  return synced;
}

bool DurableFile::Replace(const std::filesystem::path& file, std::string_view bytes,
                          std::string* error) {
  std::filesystem::path temporary = file;
  temporary += "." + std::to_string(getpid()) + ".tmp";
  bool replaced = WriteSynced(temporary, bytes, error);
  if (replaced && rename(temporary.c_str(), file.c_str()) != 0) {
    replaced = Fail(error, "cannot rename " + temporary.string() + ": " + ErrnoText());
  }
  if (!replaced) {
    unlink(temporary.c_str());
    return false;
  }
  return SyncFolder(file.has_parent_path() ? file.parent_path() : ".", error);
}

}  // namespace platform
