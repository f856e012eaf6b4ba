// sniper-promo: seals a promotion document into the game's envelope, opens one, and
// checks one, for the people who run the promotion server.

#include <CLI/CLI.hpp>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/base/Log.h"
#include "platform/xml/XmlDocument.h"
#include "promo/PromoDocument.h"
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

int Report(const std::string& error, int code) {
  std::cerr << "sniper-promo: " << error << "\n";
  return code;
}

// What the check found, each line naming the value at fault.
struct Findings {
  std::vector<std::string> errors;
  std::vector<std::string> warnings;
};

bool IsWebAddress(std::string_view address) {
  const auto startsWith = [address](std::string_view scheme) {
    if (address.size() <= scheme.size()) return false;
    for (std::size_t i = 0; i < scheme.size(); ++i) {
      if (std::tolower(static_cast<unsigned char>(address[i])) != scheme[i]) return false;
    }
    return true;
  };
  return startsWith("http://") || startsWith("https://");
}

void CheckStageAddress(const std::string& where, std::string_view name,
                       const std::optional<std::string>& address, Findings& findings) {
  const std::string what = where + std::string(name);
  if (!address) {
    findings.warnings.push_back(what + " is missing: the local file and the global-stage reply "
                                       "need it, the account-stage reply does not");
  } else if (address->empty()) {
    findings.warnings.push_back(what + " is empty, so the game makes no request to that stage");
  } else if (!IsWebAddress(*address)) {
    findings.errors.push_back(what + " \"" + *address + "\" is not an http or https address");
  }
}

void CheckIds(const promo::PromoDocument::Ids& ids, int index, Findings& findings) {
  const std::string where = "IDs " + std::to_string(index) + ": ";
  if (ids.nativePopupCount == 0) {
    findings.warnings.push_back(where + "NativePopupCount is 0 or absent, so no app is promoted");
  }
  if (!ids.missingPackages.empty()) {
    std::string numbers;
    for (const int number : ids.missingPackages) {
      numbers += (numbers.empty() ? "Package" : ", Package") + std::to_string(number);
    }
    findings.warnings.push_back(where + numbers + " missing (NativePopupCount is " +
                                std::to_string(ids.nativePopupCount) + "), the game skips them");
  }
  for (const auto& package : ids.packages) {
    if (!IsWebAddress(package.address)) {
      findings.errors.push_back(where + "Package" + std::to_string(package.number) + " \"" +
                                package.address + "\" is not an http or https address");
    }
  }
  if (!ids.DN) {
    findings.warnings.push_back(where + "DN is missing: the local file and the global-stage "
                                        "reply need it, the account-stage reply does not");
  }
  CheckStageAddress(where, "UR", ids.UR, findings);
  CheckStageAddress(where, "AUR", ids.AUR, findings);
}

Findings CheckDocument(const std::string& text) {
  Findings findings;
  std::string error;
  const auto document = platform::XmlDocument::Parse(text, &error);
  if (!document) {
    findings.errors.push_back("not a document: " + error);
    return findings;
  }
  // The parser's log lines come back as its problems; printed as well, they would show twice.
  const auto sink = platform::Log::SetSink([](std::string_view) {});
  const auto parsed = promo::PromoDocument::Parse(*document);
  platform::Log::SetSink(sink);
  if (parsed.ids.empty()) {
    findings.errors.push_back("no IDs element under the root <" + document->root().name() +
                              ">, so the game reads nothing from it");
  }
  for (const auto& problem : parsed.problems) findings.errors.push_back(problem);
  for (std::size_t i = 0; i < parsed.ids.size(); ++i) {
    CheckIds(parsed.ids[i], static_cast<int>(i) + 1, findings);
  }
  return findings;
}

bool LooksPlain(const std::string& input) {
  const auto first = input.find_first_not_of(" \t\r\n");
  return first != std::string::npos && input[first] == '<';
}

// A sealed input is opened first; one that neither opens nor looks like a document is
// reported as an envelope that does not open.
int Check(const std::string& input, const std::string& passPhrase) {
  std::string error;
  std::string text = StringCipher::Decrypt(input, passPhrase, &error);
  if (error.empty()) {
    std::cout << "a sealed envelope that opens with this pass phrase (" << text.size()
              << " bytes of text)\n";
  } else if (LooksPlain(input)) {
    std::cout << "a plain document (seal it with sniper-promo seal before the game reads it)\n";
    text = input;
  } else {
    return Report(WhyItDoesNotOpen(input, error), kFailed);
  }
  const Findings findings = CheckDocument(text);
  for (const auto& line : findings.errors) std::cout << "error: " << line << "\n";
  for (const auto& line : findings.warnings) std::cout << "warning: " << line << "\n";
  std::cout << findings.errors.size() << " error(s), " << findings.warnings.size()
            << " warning(s)\n";
  return findings.errors.empty() ? 0 : kFailed;
}

struct Options {
  std::string passPhraseFile;
  std::string in;
  std::string out;
};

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

  if (command == "check") return Check(*input, *passPhrase);

  const std::string opened = StringCipher::Decrypt(*input, *passPhrase, &error);
  if (!error.empty()) return Report(WhyItDoesNotOpen(*input, error), kFailed);
  return WriteOutput(options.out, opened, error) ? 0 : Report(error, kBadInput);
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
      {"check", "check a plain or sealed document: its IDs, counts, package ids and addresses"},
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
