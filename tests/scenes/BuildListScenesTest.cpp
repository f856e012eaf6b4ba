/*
 * Runs the scenes of the build list in a test engine and checks what a player would meet there: a
 * log without error lines, buttons that lead to the right scene, mission locks, and the price
 * texts and gun models of the Armoury. Each test builds its own InstalledGame, so stored progress
 * never leaks from one test into the next. The menu and mission tests click a button by object
 * name, let two frames pass, then read the name of the active scene. Objects are looked up by
 * name, so a rename in a scene also has to be made here.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "armoury/Guns_Selection.h"
#include "core/ProgressKeys.h"
#include "game_support/UiClicks.h"
#include "platform/base/LogCapture.h"
#include "platform/device/AppIdentity.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"
#include "scenes/BuildList.h"
#include "scenes/GunModels.h"
#include "support/SceneLookup.h"
#include "support/TestEngine.h"

namespace {

namespace fs = std::filesystem;
using core::ProgressKeys;
using testing_support::ClickOn;
using testing_support::ObjectNamed;

// The game as installed and past its opening scene: the project's streaming assets and
// default files in place, and the game's id stored, as the consent scene stores it.
struct InstalledGame {
  // The engine comes first because the folders and the package id used below are asked of it.
  InstalledGame() : test(scenes::BuildList::Make()) {
    // The content folder lies beside the source folder. The macro must not end in a slash:
    // parent_path of "a/src/" is "a/src", not "a".
    const fs::path content = fs::path(SNIPER_SOURCE_DIR).parent_path() / "content";
    const std::string id(test->appIdentity().packageId());
    // This form of fs::copy throws when its source is missing, so a wrong content path stops the
    // test here, before a scene is opened. The recursive option brings the subfolders along.
    fs::copy(content / "StreamingAssets", test->streamingAssetsFolder(),
             fs::copy_options::recursive);
    fs::copy(content / "Defaults" / id, test.dataFolder() / id, fs::copy_options::recursive);
    // Stored before a scene is opened, so the id is already in the settings when the first one
    // loads.
    test->settings().SetString(ProgressKeys::GameId, id);
  }
  // A failed ASSERT leaves only this function; the calling test goes on in whatever scene is
  // active.
  void Open(int buildIndex) {
    ASSERT_TRUE(test->LoadSceneNow(buildIndex));
    test.Frames(2);
  }
  // The name must be in the build list, since the index found is dereferenced straight away.
  void Open(const char* scene) { Open(*scenes::BuildList::Make().IndexOf(scene)); }
  std::string Scene() { return test->activeScene().name(); }

  testing_support::TestEngine test;
};

// What counts as an error line: any of these words, in any line of the log.
bool IsErrorLine(const std::string& line) {
  // The search is by substring and respects case, which is why both "error" and "Error" are
  // listed. A harmless "0 errors" would count too.
  for (const char* word : {"error", "Error", "refused", "missing", "filenotfound", "not found",
                           "cannot", "Not Initialized"})
    if (line.find(word) != std::string::npos) return true;
  return false;
}

class BuildListSceneTest : public testing::TestWithParam<int> {};

TEST_P(BuildListSceneTest, BuildsAndRunsTenSecondsWithoutAnErrorLine) {
  InstalledGame game;
  // Made before the scene opens, so that lines logged during loading are examined along with those
  // of the running scene.
  platform::LogCapture log;
  game.Open(GetParam());
  // At 60 frames a second, 600 frames are the ten seconds in the test's name.
  game.test.Frames(600);
  std::vector<std::string> errors;
  for (const std::string& line : log.Lines())
    if (IsErrorLine(line)) errors.push_back(line);
  // Comparing the whole list makes a failure print all the offending lines, not just the first.
  EXPECT_THAT(errors, testing::IsEmpty()) << "scene " << GetParam();
}

// The end of Range is exclusive, so the indices run from 0 to size - 1, and a scene added to the
// build list is tested without a change here.
INSTANTIATE_TEST_SUITE_P(EveryScene, BuildListSceneTest,
                         testing::Range(0, static_cast<int>(scenes::BuildList::Make().size())));

struct Path {
  const char* from;
  std::vector<const char*> clicks;
  const char* to;
};

// GoogleTest finds this through the argument's namespace and uses it to show a parameter as
// "MainMenu to Armoury" instead of raw bytes.
void PrintTo(const Path& path, std::ostream* out) { *out << path.from << " to " << path.to; }

class MenuPathTest : public testing::TestWithParam<Path> {};

TEST_P(MenuPathTest, TheButtonsLandOnTheirScenes) {
  InstalledGame game;
  game.Open(GetParam().from);
  for (const char* button : GetParam().clicks) {
    ClickOn(game.test, button);
    // The frames come between clicks as well as after the last: in the GamePlay row, MainBtn is
    // looked up only once the click on PauseBtn has had time to act.
    game.test.Frames(2);
  }
  EXPECT_EQ(game.Scene(), GetParam().to);
}

INSTANTIATE_TEST_SUITE_P(
    Menus, MenuPathTest,
    testing::Values(Path{"MainMenu", {"ArmouryBtn"}, "Armoury"},
                    Path{"MainMenu", {"MissionsBtn"}, "MissionChoice"},
                    Path{"MainMenu", {"NewGameBtn"}, "MissionChoice"},
                    Path{"Armoury", {"MainMenuBtn"}, "MainMenu"},
                    Path{"MissionChoice", {"BackBtn"}, "MainMenu"},
                    Path{"MissionChoice", {"Mission1"}, "MissionOne"},
                    Path{"MissionOne", {"back"}, "MissionChoice"},
                    Path{"MissionTwo", {"back"}, "MissionChoice"},
                    Path{"MissionThree", {"button_back"}, "MissionChoice"},
                    Path{"MissionFour", {"back"}, "MissionChoice"},
                    Path{"MissionOne", {"LevelBtn1"}, "MissionOne"},
                    Path{"GamePlay", {"PauseBtn", "MainBtn"}, "MainMenu"},
                    Path{"My_Game", {"PauseBtn", "MainBtn"}, "MainMenu"}));

TEST(MissionChoiceTest, MissionsOpenByTheStoredUnlockedCount) {
  // Past level 10: mission 1 is passed, so missions 1 and 2 are open.
  InstalledGame game;
  // Must precede Open, so that the mission screen is built from this count and not from the
  // default progress.
  game.test->settings().SetInt(ProgressKeys::Unlocked, 10);
  game.Open("MissionChoice");
  for (int m = 1; m <= 4; ++m) {
    const std::string name = "Mission" + std::to_string(m);
    const bool open = m <= 2;
    EXPECT_EQ(ObjectNamed(game.test.engine(), name).GetComponent<platform::Button>()->interactable,
              open)
        << name;
    EXPECT_EQ(ObjectNamed(game.test.engine(), "MissionLock" + std::to_string(m)).activeSelf(),
              !open)
        << name;
  }
  // The locked mission is tried first because it should leave the scene in place, so Mission2 can
  // be clicked without reopening. That second click also shows that clicks do take effect here.
  ClickOn(game.test, "Mission3");
  game.test.Frames(2);
  EXPECT_EQ(game.Scene(), "MissionChoice") << "a locked mission stays shut";
  ClickOn(game.test, "Mission2");
  game.test.Frames(2);
  EXPECT_EQ(game.Scene(), "MissionTwo");
}

TEST(ArmourySceneTest, TheDetailsPanelsNameTheArmourysPrice) {
  InstalledGame game;
  game.Open("Armoury");
  // Starts at 1, so gun 0 is not checked.
  for (int g = 1; g < scenes::GunModels::kCount; ++g) {
    ClickOn(game.test, "GunBtn" + std::to_string(g));
    const std::string price = scenes::GunModels::Facts()[static_cast<std::size_t>(g)].price;
    EXPECT_EQ(testing_support::TextOn(game.test.engine(), "CashRequired"), price) << g;
    EXPECT_THAT(testing_support::TextOn(game.test.engine(), "GunDetailsText" + std::to_string(g)),
                testing::HasSubstr("Price: " + price));
  }
}

// The parts of a model: the name and place of each piece.
std::set<std::tuple<std::string, float, float, float>> Layout(platform::GameObject& model) {
  // A set ignores the order of the children and merges pieces with the same name and place, so its
  // size can be smaller than the child count. Only direct children are read.
  std::set<std::tuple<std::string, float, float, float>> layout;
  for (std::size_t i = 0; i < model.transform().childCount(); ++i) {
    platform::Transform& piece = *model.transform().GetChild(i);
    const platform::Vector3 at = piece.localPosition();
    layout.emplace(piece.gameObject().name(), at.x, at.y, at.z);
  }
  return layout;
}

TEST(ArmourySceneTest, SixDifferentRiflesStandOnTheStand) {
  InstalledGame game;
  game.Open("Armoury");
  // Equal layouts merge in the outer set, so it reaches kCount entries only when no two guns share
  // the same pieces in the same places.
  std::set<std::set<std::tuple<std::string, float, float, float>>> layouts;
  for (int g = 0; g < scenes::GunModels::kCount; ++g) {
    const auto layout = Layout(ObjectNamed(game.test.engine(), "GunModel" + std::to_string(g)));
    EXPECT_GE(layout.size(), 8u) << "gun " << g << " is a rifle of several parts";
    layouts.insert(layout);
  }
  EXPECT_EQ(layouts.size(), static_cast<std::size_t>(scenes::GunModels::kCount));
}

}  // namespace
