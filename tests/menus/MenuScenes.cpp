#include "MenuScenes.h"

#include <gtest/gtest.h>

#include <string>

#include "menus/MissionFourSelection.h"
#include "menus/MissionOneSelection.h"
#include "menus/MissionThreeSelection.h"
#include "menus/MissionTwoSelection.h"
#include "platform/scene/Scene.h"
#include "scenes/MainMenuPart.h"
#include "scenes/MissionScreenPart.h"
#include "support/SceneLookup.h"

namespace testing_support {

namespace {

void Empty(platform::Scene&) {
}

}  // namespace

platform::SceneList MenuScenes::MainMenu() {
  platform::SceneList list;
  list.Add("MainMenu", [](platform::Scene& scene) {
    scenes::BuildMainMenuPart(scene, {std::string(kListingUrl), std::string(kPublisherUrl)});
  });
  for (int i = 1; i <= 4; ++i) list.Add("Filler" + std::to_string(i), Empty);
  list.Add("BlockingGame", Empty);
  list.Add("My_Game", Empty);
  return list;
}

platform::SceneList MenuScenes::Missions() {
  platform::SceneList list;
  list.Add("Menu", Empty);
  list.Add("MissionChoice", Empty);
  list.Add("MissionOne", scenes::BuildMissionScreenPart<menus::MissionOneSelection>);
  list.Add("MissionTwo", scenes::BuildMissionScreenPart<menus::MissionTwoSelection>);
  list.Add("MissionThree", scenes::BuildMissionScreenPart<menus::MissionThreeSelection>);
  list.Add("MissionFour", scenes::BuildMissionScreenPart<menus::MissionFourSelection>);
  list.Add("GamePlay", Empty);
  return list;
}

int ClicksFrom(TestEngine& test, std::string_view object) {
  int clicks = 0;
  for (const platform::VoiceStart& start : test->audio().played())
    clicks += start.clip == "ButtonClick" && start.object == object;
  return clicks;
}

}  // namespace testing_support
