#pragma once

#include <string_view>

namespace core {

/// The keys under which progress lives in the settings store. Stored games
/// depend on these spellings, odd ones included.
struct ProgressKeys {
  static constexpr std::string_view CurrentMission = "CurrentMission";
  static constexpr std::string_view Unlocked = "Unlocked";
  static constexpr std::string_view Tank1 = "Tank1";
  static constexpr std::string_view Tank2 = "Tank2";
  static constexpr std::string_view Tank3 = "Tank3";
  static constexpr std::string_view Tank4 = "Tank4";
  static constexpr std::string_view cashin = "cashin";
  static constexpr std::string_view Head = "Head";
  static constexpr std::string_view Body = "Body";
  /// 1 once armoury gun N (1 to 9) is owned; gun 0 has no key.
  static constexpr std::string_view Gun1 = "Gun1";
  static constexpr std::string_view Gun2 = "Gun2";
  static constexpr std::string_view Gun3 = "Gun3";
  static constexpr std::string_view Gun4 = "Gun4";
  static constexpr std::string_view Gun5 = "Gun5";
  static constexpr std::string_view Gun6 = "Gun6";
  static constexpr std::string_view Gun7 = "Gun7";
  static constexpr std::string_view Gun8 = "Gun8";
  static constexpr std::string_view Gun9 = "Gun9";
  static constexpr std::string_view Enviroment = "Enviroment";
  static constexpr std::string_view InventoryStoredToLoad = "InventoryStoredToLoad";
  static constexpr std::string_view RateSeen = "RateSeen";
  static constexpr std::string_view Rated = "Rated";
  static constexpr std::string_view GameId = "GameId";
  static constexpr std::string_view ConsentAd = "ConsentAd";
};

}  // namespace core
