#include "platform/ui/FontLibrary.h"

#include <cstdlib>

#include "platform/base/Log.h"

namespace platform {

namespace {

// Without symbolic links or "..", so that a path cannot leave a folder by its spelling.
std::filesystem::path Resolved(const std::filesystem::path& path) {
  std::error_code code;
  std::filesystem::path resolved = std::filesystem::canonical(path, code);
  return code ? std::filesystem::path() : resolved;
}

bool IsInside(const std::filesystem::path& path, const std::filesystem::path& folder) {
  auto at = path.begin();
  for (auto part = folder.begin(); part != folder.end(); ++part, ++at) {
    if (at == path.end() || *at != *part) return false;
  }
  return at != path.end();
}

}  // namespace

FontLibrary::FontLibrary() : FontLibrary(StandardCandidates(), SystemFontFolders()) {
}

FontLibrary::FontLibrary(std::vector<std::filesystem::path> candidates,
                         std::vector<std::filesystem::path> trustedFolders)
    : candidates_(std::move(candidates)), trustedFolders_(std::move(trustedFolders)) {
}

Font* FontLibrary::uiFont() {
  if (!searched_) {
    searched_ = true;
    font_ = LoadFirst();
  }
  return font_.get();
}

std::unique_ptr<Font> FontLibrary::LoadFirst() {
  std::string tried;
  for (const std::filesystem::path& candidate : candidates_) {
    const std::filesystem::path path = Resolved(candidate);
    std::string error = "not found";
    if (!path.empty() && !IsTrusted(path)) {
      error = "outside the system font folders";
    } else if (!path.empty()) {
      if (auto font = Font::FromFile(path, &error)) return font;
    }
    tried += (tried.empty() ? "" : "; ") + candidate.string() + ": " + error;
  }
  Log::Write(
      "FontLibrary: no font for the user interface (install fonts-dejavu-core); texts "
      "are not drawn. Tried " +
      (tried.empty() ? std::string("nothing") : tried));
  return nullptr;
}

bool FontLibrary::IsTrusted(const std::filesystem::path& path) const {
  for (const std::filesystem::path& folder : trustedFolders_) {
    const std::filesystem::path resolved = Resolved(folder);
    if (!resolved.empty() && IsInside(path, resolved)) return true;
  }
  return false;
}

std::vector<std::filesystem::path> FontLibrary::StandardCandidates() {
  std::vector<std::filesystem::path> candidates;
  if (const char* chosen = std::getenv("SNIPER_FONT"); chosen && *chosen) {
    candidates.emplace_back(chosen);
  }
  for (const char* path : {
           "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
           "/usr/share/fonts/TTF/DejaVuSans.ttf",
           "/usr/share/fonts/dejavu/DejaVuSans.ttf",
           "/usr/share/fonts/dejavu-sans-fonts/DejaVuSans.ttf",
           "/usr/local/share/fonts/DejaVuSans.ttf",
           "/system/fonts/DejaVuSans.ttf",
           "/system/fonts/Roboto-Regular.ttf",
       }) {
    candidates.emplace_back(path);
  }
  return candidates;
}

std::vector<std::filesystem::path> FontLibrary::SystemFontFolders() {
  return {"/usr/share/fonts", "/usr/local/share/fonts", "/system/fonts"};
}

}  // namespace platform
