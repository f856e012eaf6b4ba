#pragma once

#include <optional>
#include <string>

#include "platform/scene/Component.h"

namespace platform {
class SettingsStore;
}

namespace promo {

/// Names this game's folder of publisher files: stores its scene-set id under
/// "GameId" when created.
class GameId : public platform::Cloneable<GameId> {
 public:
  /// Scene-set: the id to store.
  std::string gameid;

  /// The stored id when it can name one folder (a valid package id, no ".."); nullopt
  /// with the reason otherwise. A stored value is outside input: read it only this way.
  static std::optional<std::string> StoredFolderName(const platform::SettingsStore& store,
                                                     std::string* error);

 private:
  void Awake() override;
};

}  // namespace promo
