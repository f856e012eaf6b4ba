#include "platform/device/StreamingAssets.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace platform {

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kMaxNameBytes = 255;

const fs::path& RelativeDefault() {
  static const fs::path folder = fs::path("content") / "StreamingAssets";
  return folder;
}

void SetError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

std::string TooLarge(std::size_t maxBytes) {
  return "file is larger than " + std::to_string(maxBytes) + " bytes";
}

fs::path RunningExecutable() {
  std::error_code ignored;
  return fs::read_symlink("/proc/self/exe", ignored);
}

// Closes the descriptor on every way out.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

// Reads one byte past the cap, so a file that grew after any size check is still refused.
bool ReadCapped(int fd, std::size_t maxBytes, std::vector<std::uint8_t>& bytes,
                std::string* error) {
  std::uint8_t chunk[64 * 1024];
  while (true) {
    const ssize_t got = ::read(fd, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      SetError(error, std::string("read failed: ") + std::strerror(errno));
      return false;
    }
    if (got == 0) return true;
    if (bytes.size() + static_cast<std::size_t>(got) > maxBytes) {
      SetError(error, TooLarge(maxBytes));
      return false;
    }
    bytes.insert(bytes.end(), chunk, chunk + got);
  }
}

}  // namespace

fs::path StreamingAssets::Resolve(const std::optional<fs::path>& fromCommandLine) {
  return Resolve(fromCommandLine, RunningExecutable());
}

fs::path StreamingAssets::Resolve(const std::optional<fs::path>& fromCommandLine,
                                  const fs::path& executable) {
  if (fromCommandLine && !fromCommandLine->empty()) return *fromCommandLine;
  if (const char* value = std::getenv("SNIPER_STREAMING_ASSETS"); value && *value) return value;
  if (!executable.empty()) {
    const fs::path folder = executable.parent_path();
    for (const fs::path& candidate :
         {folder.parent_path() / RelativeDefault(), folder / RelativeDefault()}) {
      std::error_code ignored;
      if (fs::is_directory(candidate, ignored)) return candidate;
    }
  }
  return RelativeDefault();
}

bool StreamingAssets::IsPlainFileName(std::string_view name, std::string* error) {
  const char* problem = nullptr;
  if (name.empty()) {
    problem = "empty file name";
  } else if (name.size() > kMaxNameBytes) {
    problem = "file name is too long";
  } else if (name.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos) {
    problem = "file name holds a path separator or NUL";
  } else if (name.find("..") != std::string_view::npos || name == ".") {
    problem = "file name holds a relative folder";
  }
  if (problem) SetError(error, problem);
  return !problem;
}

std::optional<std::vector<std::uint8_t>> StreamingAssets::ReadAssetFile(const fs::path& folder,
                                                                        std::string_view name,
                                                                        std::size_t maxBytes,
                                                                        std::string* error) {
  if (!IsPlainFileName(name, error)) return std::nullopt;
  const fs::path path = folder / fs::path(std::string(name));
  // Non-blocking, so that a FIFO planted under the name cannot hang the frame.
  FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (file.get() < 0) {
    SetError(error, path.string() + ": " + std::strerror(errno));
    return std::nullopt;
  }
  struct stat status {};
  if (::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode)) {
    SetError(error, path.string() + ": not a regular file");
    return std::nullopt;
  }
  if (static_cast<std::uintmax_t>(status.st_size) > maxBytes) {
    SetError(error, path.string() + ": " + TooLarge(maxBytes));
    return std::nullopt;
  }
  std::vector<std::uint8_t> bytes;
  bytes.reserve(static_cast<std::size_t>(status.st_size));
  std::string reason;
  if (!ReadCapped(file.get(), maxBytes, bytes, &reason)) {
    SetError(error, path.string() + ": " + reason);
    return std::nullopt;
  }
  return bytes;
}

}  // namespace platform
