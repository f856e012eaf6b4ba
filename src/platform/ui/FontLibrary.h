#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "platform/ui/Font.h"

namespace platform {

/// Finds and holds the user-interface font: DejaVu Sans from fonts-dejavu-core. Behind the
/// font's own checks, a font is taken only from inside the system font folders, so a path in
/// $SNIPER_FONT must point there too. Missing, the game runs with texts not drawn.
class FontLibrary {
 public:
  /// $SNIPER_FONT, then the standard places.
  FontLibrary();
  /// These files in order, accepted only inside `trustedFolders`.
  FontLibrary(std::vector<std::filesystem::path> candidates,
              std::vector<std::filesystem::path> trustedFolders);

  // The font
  /// The first candidate that loads, found on the first call; null, with one log line naming
  /// the package, when none does.
  Font* uiFont();

  // Where it looks
  static std::vector<std::filesystem::path> StandardCandidates();
  static std::vector<std::filesystem::path> SystemFontFolders();

 private:
  bool IsTrusted(const std::filesystem::path& path) const;
  std::unique_ptr<Font> LoadFirst();

  std::vector<std::filesystem::path> candidates_;
  std::vector<std::filesystem::path> trustedFolders_;
  std::unique_ptr<Font> font_;
  bool searched_ = false;
};

}  // namespace platform
