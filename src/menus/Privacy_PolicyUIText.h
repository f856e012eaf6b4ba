#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Text.h"

namespace menus {

/// Puts the publisher's privacy text, "UserContent.txt" in this game's folder of the
/// persistent data folder, into the privacy panel's text widgets. Whatever cannot be
/// read leaves the scene's own texts in place.
class Privacy_PolicyUIText : public platform::Cloneable<Privacy_PolicyUIText> {
 public:
  static constexpr std::string_view kTextFile = "UserContent.txt";
  static constexpr std::size_t kMaxFileBytes = 1 << 20;
  static constexpr int kConsentSceneBuildIndex = 0;

  // Scene-set fields
  std::vector<platform::Ref<platform::Text>> privacyUI;

  /// The text the file's bytes open to under the pass phrase; nullopt with the reason
  /// in *error (when not null) when they cannot be deciphered or open to nothing.
  static std::optional<std::string> OpenText(std::span<const std::uint8_t> bytes,
                                             std::string_view passPhrase, std::string* error);

  /// The last text read well in this run, for the scenes after the first.
  static inline std::optional<std::string> readText;

 private:
  void Start() override;

  bool ShouldLoad() const;
  std::optional<std::string> ReadFile() const;
  void Show(const std::string& text);
};

}  // namespace menus
