#pragma once

#include <string_view>

#include "platform/scene/GameObject.h"
#include "platform/scene/SceneList.h"
#include "game_support/UiClicks.h"
#include "support/TestEngine.h"

namespace testing_support {

/// The builds the menu tests load.
struct MenuScenes {
  static constexpr std::string_view kListingUrl = "https://store.example/app?id=sniper.test";
  static constexpr std::string_view kPublisherUrl = "https://store.example/publisher/test";
  static constexpr int kMissionChoice = 1;
  /// Build index of mission screen m (1 to 4).
  static constexpr int MissionIndex(int mission) { return kMissionChoice + mission; }

  /// 0 "MainMenu" (the main-menu part with the two addresses above), 1 to 4
  /// empty, 5 "BlockingGame" and 6 "My_Game", both empty.
  static platform::SceneList MainMenu();
  /// 0 "Menu" and 1 "MissionChoice", empty, 2 to 5 the four mission screens,
  /// 6 "GamePlay", empty.
  static platform::SceneList Missions();
};

/// Button clicks heard from the object of that name.
int ClicksFrom(TestEngine& test, std::string_view object);

}  // namespace testing_support
