// sniper-promo: seals a promotion document into the game's envelope, opens one, and
// checks one, for the people who run the promotion server.

#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <system_error>

#include "promo/StringCipher.h"

namespace {

using promo::StringCipher;

constexpr int kFailed = 1;
constexpr int kBadInput = 2;

// Reads at most `cap` + 1 bytes, so that an oversized input is seen without reading it all.
std::optional<std::string> ReadCapped(std::istream& in, std::size_t cap) {
  std::string bytes(cap + 1, '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (in.bad()) return std::nullopt;
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  return bytes;
}

std::optional<std::string> ReadInput(const std::string& path, std::string& error) {
  std::optional<std::string> bytes;
  if (path.empty() || path == "-") {
    bytes = ReadCapped(std::cin, StringCipher::kMaxTextBytes);
  } else {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
      error = "cannot read " + path;
      return std::nullopt;
    }
    bytes = ReadCapped(file, StringCipher::kMaxTextBytes);
  }
  if (!bytes) {
    error = "cannot read " + (path.empty() ? std::string("standard input") : path);
  } else if (bytes->size() > StringCipher::kMaxTextBytes) {
    error = "the input is over 1 MB";
    bytes.reset();
  }
  return bytes;
}

// The pass phrase is the file's first line; the value itself is never printed.
std::optional<std::string> ReadPassPhrase(const std::string& path, std::string& error) {
  std::ifstream file(path, std::ios::binary);
  std::string passPhrase;
  if (!file || !std::getline(file, passPhrase)) {
    error = "cannot read the pass phrase file " + path;
    return std::nullopt;
  }
  if (!passPhrase.empty() && passPhrase.back() == '\r') passPhrase.pop_back();
  if (passPhrase.empty()) {
    error = "the pass phrase file " + path + " starts with an empty line";
    return std::nullopt;
  }
  return passPhrase;
}

// A named file is replaced only once the whole output is written.
bool WriteOutput(const std::string& path, const std::string& bytes, std::string& error) {
  if (path.empty() || path == "-") {
    std::cout.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    std::cout.flush();
    if (!std::cout) error = "cannot write standard output";
    return static_cast<bool>(std::cout);
  }
  const std::string temporary = path + ".tmp";
  {
    std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    file.close();
    if (!file) {
      error = "cannot write " + temporary;
      std::filesystem::remove(temporary);
      return false;
    }
  }
  std::error_code renameError;
  std::filesystem::rename(temporary, path, renameError);
  if (renameError) {
    error = "cannot replace " + path + ": " + renameError.message();
    std::filesystem::remove(temporary);
    return false;
  }
  return true;
}

std::string WhyItDoesNotOpen(const std::string& envelope, const std::string& reason) {
  std::string message = "cannot open the envelope: " + reason;
  if (!envelope.empty() && (envelope.back() == '\n' || envelope.back() == '\r')) {
    message += " (it ends in a line break, which the game does not accept either)";
  }
  return message;
}

struct Options {
  std::string passPhraseFile;
  std::string in;
  std::string out;
};

int Report(const std::string& error, int code) {
  std::cerr << "sniper-promo: " << error << "\n";
  return code;
}

int Run(const std::string& command, const Options& options) {
  std::string error;
  const auto passPhrase = ReadPassPhrase(options.passPhraseFile, error);
  if (!passPhrase) return Report(error, kBadInput);
  const auto input = ReadInput(options.in, error);
  if (!input) return Report(error, kBadInput);

  if (command == "seal") {
    const std::string sealed = StringCipher::Encrypt(*input, *passPhrase, &error);
    if (sealed.empty()) return Report("cannot seal: " + error, kFailed);
    return WriteOutput(options.out, sealed, error) ? 0 : Report(error, kBadInput);
  }

  const std::string opened = StringCipher::Decrypt(*input, *passPhrase, &error);
  if (!error.empty()) return Report(WhyItDoesNotOpen(*input, error), kFailed);
  if (command == "open") return WriteOutput(options.out, opened, error) ? 0 : Report(error, kBadInput);

  std::cout << "a sealed envelope that opens with this pass phrase (" << opened.size()
            << " bytes of text); the checks of the document itself are not made yet\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app("Seals, opens and checks the promotion configuration's envelope");
  app.require_subcommand(1);
  Options options;
  std::string command;
  const struct {
    const char* name;
    const char* description;
  } commands[] = {
      {"seal", "seal a plain document into the envelope"},
      {"open", "open an envelope into its plain document"},
      {"check", "say whether the input is a sealed envelope that opens"},
  };
  for (const auto& c : commands) {
    CLI::App* sub = app.add_subcommand(c.name, c.description);
    sub->add_option("--passphrase-file", options.passPhraseFile,
                    "file whose first line is the pass phrase")
        ->required();
    sub->add_option("IN", options.in, "input file (standard input when absent or -)");
    if (std::string(c.name) != "check") {
      sub->add_option("OUT", options.out, "output file (standard output when absent or -)");
    }
    sub->callback([&command, name = std::string(c.name)] { command = name; });
  }
  CLI11_PARSE(app, argc, argv);
  return Run(command, options);
}
