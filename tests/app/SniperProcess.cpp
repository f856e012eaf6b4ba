#include "SniperProcess.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <iterator>
#include <thread>

#include "support/TestEngine.h"

namespace testing_support {

namespace {

using Clock = std::chrono::steady_clock;

std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

std::vector<char*> Pointers(std::vector<std::string>& words) {
  std::vector<char*> pointers;
  for (std::string& word : words) pointers.push_back(word.data());
  pointers.push_back(nullptr);
  return pointers;
}

// This process's environment with each NAME=value of `overrides` put in place.
std::vector<std::string> ChildEnvironment(const std::vector<std::string>& overrides) {
  std::vector<std::string> entries;
  for (char** entry = environ; *entry; ++entry) entries.emplace_back(*entry);
  for (const std::string& entry : overrides) {
    const std::string prefix = entry.substr(0, entry.find('=') + 1);
    std::erase_if(entries, [&](const std::string& e) { return e.starts_with(prefix); });
    entries.push_back(entry);
  }
  return entries;
}

// Only async-signal-safe calls between fork and exec.
// The game's binary, behind the emulator on a cross build.
std::vector<std::string> GameCommand() {
  std::vector<std::string> words;
  std::istringstream emulator(SNIPER_EMULATOR);
  for (std::string word; emulator >> word;) words.push_back(word);
  words.push_back(SNIPER_BINARY);
  return words;
}

[[noreturn]] void BecomeSniper(std::vector<char*>& argv, std::vector<char*>& envp, int outFd,
                               int errFd, SniperProcess::Stdout stdoutKind) {
  if (stdoutKind == SniperProcess::Stdout::Closed) {
    close(STDOUT_FILENO);
  } else {
    dup2(outFd, STDOUT_FILENO);
  }
  dup2(errFd, STDERR_FILENO);
  execve(argv[0], argv.data(), envp.data());
  _exit(127);
}

}  // namespace

SniperProcess::SniperProcess(const std::vector<std::string>& arguments,
                             const std::vector<std::string>& environment, Stdout stdoutKind,
                             std::size_t pipeRoom)
    : folder_(MakeTempFolder()) {
  std::vector<std::string> words = GameCommand();
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv = Pointers(words);
  // Saves go to a folder of the test's, unless the arguments name one.
  std::vector<std::string> overrides{"SDL_AUDIODRIVER=dummy",
                                     "SNIPER_DATA_DIR=" + (folder_ / "data").string()};
  overrides.insert(overrides.end(), environment.begin(), environment.end());
  std::vector<std::string> entries = ChildEnvironment(overrides);
  std::vector<char*> envp = Pointers(entries);

  int outFd = open((folder_ / "out").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  const int errFd = open((folder_ / "err").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  int brokenPipe[2] = {-1, -1};
  if (stdoutKind == Stdout::BrokenPipe) {
    // A reader that has gone, as `| head -c1` once it has its byte.
    if (pipe(brokenPipe) != 0) ADD_FAILURE() << "pipe failed";
    close(brokenPipe[0]);
    close(outFd);
    outFd = brokenPipe[1];
  }
  if (stdoutKind == Stdout::NearlyFullPipe) {
    int ends[2] = {-1, -1};
    if (pipe2(ends, O_CLOEXEC) != 0) ADD_FAILURE() << "pipe failed";
    const int capacity = fcntl(ends[1], F_SETPIPE_SZ, 4096);
    pipeFiller_ = static_cast<std::size_t>(capacity) - pipeRoom;
    const std::string filler(pipeFiller_, '.');
    if (write(ends[1], filler.data(), filler.size()) != static_cast<ssize_t>(filler.size())) {
      ADD_FAILURE() << "cannot fill the pipe";
    }
    fcntl(ends[0], F_SETFL, O_NONBLOCK);
    pipeRead_ = ends[0];
    close(outFd);
    outFd = ends[1];
  }
  child_ = fork();
  if (child_ == 0) BecomeSniper(argv, envp, outFd, errFd, stdoutKind);
  if (child_ < 0) ADD_FAILURE() << "fork failed";
  close(outFd);
  close(errFd);
}

SniperProcess::~SniperProcess() {
  if (child_ > 0 && !reaped_) {
    kill(child_, SIGKILL);
    waitpid(child_, &status_, 0);
  }
  if (pipeRead_ >= 0) close(pipeRead_);
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

bool SniperProcess::WaitForOutput(const std::string& text, std::chrono::seconds deadline) {
  const Clock::time_point end = Clock::now() + deadline;
  while (Clock::now() < end) {
    const bool ended = Reap();
    if (ReadAll(folder_ / "out").find(text) != std::string::npos) return true;
    if (ended) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

bool SniperProcess::Reap() {
  if (!reaped_ && waitpid(child_, &status_, WNOHANG) == child_) reaped_ = true;
  return reaped_;
}

void SniperProcess::ReadPipe() {
  char buffer[4096];
  ssize_t got = 0;
  while ((got = read(pipeRead_, buffer, sizeof buffer)) > 0) piped_.append(buffer, got);
}

bool SniperProcess::WaitForFullPipe(std::chrono::seconds deadline) {
  const Clock::time_point end = Clock::now() + deadline;
  int held = 0;
  while (Clock::now() < end && !Reap()) {
    if (ioctl(pipeRead_, FIONREAD, &held) == 0 && held == 4096) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

void SniperProcess::Signal(int number) {
  if (!reaped_) kill(child_, number);
}

SniperProcess::Outcome SniperProcess::Wait(std::chrono::seconds deadline) {
  const Clock::time_point end = Clock::now() + deadline;
  bool timedOut = false;
  while (!Reap()) {
    if (pipeRead_ >= 0) ReadPipe();
    if (Clock::now() >= end) {
      kill(child_, SIGKILL);
      waitpid(child_, &status_, 0);
      reaped_ = true;
      timedOut = true;
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  Outcome outcome;
  if (!timedOut && WIFEXITED(status_)) outcome.exitCode = WEXITSTATUS(status_);
  if (!timedOut && WIFSIGNALED(status_)) outcome.signal = WTERMSIG(status_);
  if (pipeRead_ >= 0) ReadPipe();
  outcome.out = pipeRead_ >= 0 ? piped_.substr(std::min(pipeFiller_, piped_.size()))
                               : ReadAll(folder_ / "out");
  outcome.err = ReadAll(folder_ / "err");
  return outcome;
}

SniperProcess::Outcome SniperProcess::Run(const std::vector<std::string>& arguments,
                                          const std::vector<std::string>& environment,
                                          Stdout stdoutKind) {
  return SniperProcess(arguments, environment, stdoutKind).Wait();
}

}  // namespace testing_support
