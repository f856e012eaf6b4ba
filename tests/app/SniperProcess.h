#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace testing_support {

/// The game's own binary run as a child, its output kept in files, so that
/// exit codes, signals and what reaches each stream can be checked.
class SniperProcess {
 public:
  // NearlyFullPipe: a one-page pipe with room for only `pipeRoom` bytes, so the
  // child blocks on the write after them until Wait reads the pipe.
  enum class Stdout { File, Closed, BrokenPipe, NearlyFullPipe };

  struct Outcome {
    std::optional<int> exitCode;  // none: killed by a signal, or still running at the deadline
    std::optional<int> signal;
    std::string out;
    std::string err;
  };

  /// Starts build/sniper with `arguments`, each "NAME=value" of `environment` set on top
  /// of this process's environment, SDL's audio on its dummy driver and the data folder
  /// in a temporary folder unless overridden.
  SniperProcess(const std::vector<std::string>& arguments,
                const std::vector<std::string>& environment = {}, Stdout stdoutKind = Stdout::File,
                std::size_t pipeRoom = 0);
  ~SniperProcess();
  SniperProcess(const SniperProcess&) = delete;
  SniperProcess& operator=(const SniperProcess&) = delete;

  /// Waits until the log so far holds `text`; false at the deadline or when the child ended.
  bool WaitForOutput(const std::string& text,
                     std::chrono::seconds deadline = std::chrono::seconds(30));
  /// NearlyFullPipe: waits until the child has filled the room left in the pipe.
  bool WaitForFullPipe(std::chrono::seconds deadline = std::chrono::seconds(30));
  void Signal(int number);
  /// Waits for the end; a child still running at the deadline is killed and has no exit code.
  Outcome Wait(std::chrono::seconds deadline = std::chrono::seconds(60));

  /// Runs to the end.
  static Outcome Run(const std::vector<std::string>& arguments,
                     const std::vector<std::string>& environment = {},
                     Stdout stdoutKind = Stdout::File);

 private:
  bool Reap();
  void ReadPipe();

  std::filesystem::path folder_;
  pid_t child_ = -1;
  int pipeRead_ = -1;
  std::size_t pipeFiller_ = 0;
  std::string piped_;
  bool reaped_ = false;
  int status_ = 0;
};

}  // namespace testing_support
