/*
 * Guards the reset of the game's process-wide values from two sides. kStatics lists each one with
 * a way to set it and a way to ask whether it is at its default; one test sets them all, calls
 * ResetGameStatics and asks again. The other test scans the source tree for static declarations
 * and requires the same names as the table, so a new static cannot be added without a row here.
 * Live supplies real components for the entries that point at an object.
 */
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <string_view>

#include "armoury/Guns_Selection.h"
#include "bulletcam/AS_ActionCamera.h"
#include "bulletcam/bulletDetector.h"
#include "bulletcam/bulletRayHit1.h"
#include "bulletcam/follow.h"
#include "core/GlobalScripts.h"
#include "levels/Game_OBjectives_Handler.h"
#include "levels/LevelManger.h"
#include "levels/Levels_Controller.h"
#include "menus/Privacy_PolicyUIText.h"
#include "menus/Sniper_MainMenu.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Scene.h"
#include "play/Ui_Dialogs.h"
#include "play/Ui_Manager.h"
#include "promo/BackToMainMenuAd.h"
#include "promo/BrevoltAds.h"
#include "promo/AGameUtils.h"
#include "promo/AdIDs.h"
#include "promo/QuillmarAds.h"
#include "promo/Quillmarlocal.h"
#include "promo/UtilsSdk.h"
#include "scenes/AdsFacadePart.h"
#include "scenes/GameStatics.h"
#include "scenes/LevelLoopPart.h"
#include "scenes/RiflePart.h"
#include "support/TestEngine.h"
#include "targets/DamageManager.h"
#include "targets/EnemyKilledForEveryPerson.h"
#include "targets/RunningTargetCharacter.h"
#include "weapon/Gun.h"

namespace {

// Live components for the singletons to point at.
struct Live {
  // Everything is created in the given scene, which has to outlive this struct: most members are
  // references to components that the scene's objects hold. In the test the engine is declared
  // first, so it is destroyed last.
  explicit Live(platform::Scene& scene)
      : rifle(scenes::BuildRiflePart(scene)),
        loop(scenes::BuildLevelLoopPart(scene, {}, 0)),
        stages(scene.CreateObject("Stages").AddComponent<levels::LevelManger>()),
        detector(scene.CreateObject("BulletDetector").AddComponent<bulletcam::bulletDetector>()),
        probe(scene.CreateObject("BulletProbe").AddComponent<bulletcam::bulletRayHit1>()),
        actionCamera(scene.CreateObject("ActionCamera").AddComponent<bulletcam::AS_ActionCamera>()),
        handOver(scene.CreateObject("HandOver").AddComponent<targets::EnemyKilledForEveryPerson>()),
        runner(scene.CreateObject("Runner").AddComponent<targets::RunningTargetCharacter>()),
        menu(scene.CreateObject("MainMenu").AddComponent<menus::Sniper_MainMenu>()),
        ads(scenes::BuildAdsFacadePart(scene)) {}

  // The rifle and the level loop are built as whole parts because several rows need pieces of
  // them: the gun from the rifle, and the objectives, setup, manager and dialogs from the loop.
  scenes::RiflePart rifle;
  scenes::LevelLoopPart loop;
  levels::LevelManger& stages;
  bulletcam::bulletDetector& detector;
  bulletcam::bulletRayHit1& probe;
  bulletcam::AS_ActionCamera& actionCamera;
  targets::EnemyKilledForEveryPerson& handOver;
  targets::RunningTargetCharacter& runner;
  menus::Sniper_MainMenu& menu;
  promo::BrevoltAds& ads;
};

// One process-wide game value: named Class::member as declared, set away
// from its default, and read back.
struct GameStatic {
  // Must equal the name DeclaredStatics builds, file stem and member, letter for letter, odd
  // spellings such as "Inatance" included, because the two sets are compared as text.
  std::string_view name;
  // A plain function pointer is enough because the lambdas capture nothing; what they need from
  // the scene arrives through Live. Rows without an object to point at ignore the argument.
  void (*set)(const Live&);
  // Answers for the default and not for zero: onetimecall and onetimetimer start as true and
  // xmltype as Local, so their rows set the opposite and test for those values.
  bool (*atDefault)();
};

// The size has to be changed together with the rows. One row too many does not compile, but one
// too few leaves a last entry with null function pointers, and calling those would crash the test.
// To add a static, choose a value in set that differs from its default, otherwise the first check
// in the test below fails.
const std::array<GameStatic, 41> kStatics{{
    {"GlobalScripts::CurrLevelIndex", [](const Live&) { core::GlobalScripts::CurrLevelIndex = 7; },
     [] { return core::GlobalScripts::CurrLevelIndex == 0; }},
    {"follow::followChk", [](const Live&) { bulletcam::follow::followChk = true; },
     [] { return !bulletcam::follow::followChk; }},
    {"Guns_Selection::g_no", [](const Live&) { armoury::Guns_Selection::g_no = 3; },
     [] { return armoury::Guns_Selection::g_no == 0; }},
    {"Game_OBjectives_Handler::instance",
     [](const Live& live) { levels::Game_OBjectives_Handler::instance = live.loop.objectives; },
     [] { return !levels::Game_OBjectives_Handler::instance; }},
    {"Levels_Controller::instance",
     [](const Live& live) { levels::Levels_Controller::instance = live.loop.setup; },
     [] { return !levels::Levels_Controller::instance; }},
    {"LevelManger::Inatance", [](const Live& live) { levels::LevelManger::Inatance = live.stages; },
     [] { return !levels::LevelManger::Inatance; }},
    {"Ui_Manager::instance",
     [](const Live& live) { play::Ui_Manager::instance = live.loop.manager; },
     [] { return !play::Ui_Manager::instance; }},
    {"Ui_Dialogs::instance",
     [](const Live& live) { play::Ui_Dialogs::instance = live.loop.dialogs; },
     [] { return !play::Ui_Dialogs::instance; }},
    {"Ui_Dialogs::rateUsFlag", [](const Live&) { play::Ui_Dialogs::rateUsFlag = true; },
     [] { return !play::Ui_Dialogs::rateUsFlag; }},
    {"Ui_Dialogs::isGameOver", [](const Live&) { play::Ui_Dialogs::isGameOver = true; },
     [] { return !play::Ui_Dialogs::isGameOver; }},
    {"Ui_Dialogs::ads", [](const Live&) { play::Ui_Dialogs::ads = true; },
     [] { return !play::Ui_Dialogs::ads; }},
    {"Ui_Dialogs::kill", [](const Live&) { play::Ui_Dialogs::kill = 4; },
     [] { return play::Ui_Dialogs::kill == 0; }},
    {"Gun::instance", [](const Live& live) { weapon::Gun::instance = live.rifle.gun; },
     [] { return !weapon::Gun::instance; }},
    {"Gun::camDetachChk", [](const Live&) { weapon::Gun::camDetachChk = true; },
     [] { return !weapon::Gun::camDetachChk; }},
    {"bulletDetector::instance",
     [](const Live& live) { bulletcam::bulletDetector::instance = live.detector; },
     [] { return !bulletcam::bulletDetector::instance; }},
    {"bulletRayHit1::instance",
     [](const Live& live) { bulletcam::bulletRayHit1::instance = live.probe; },
     [] { return !bulletcam::bulletRayHit1::instance; }},
    {"AS_ActionCamera::instance",
     [](const Live& live) { bulletcam::AS_ActionCamera::instance = live.actionCamera; },
     [] { return !bulletcam::AS_ActionCamera::instance; }},
    {"DamageManager::isDead", [](const Live&) { targets::DamageManager::isDead = true; },
     [] { return !targets::DamageManager::isDead; }},
    {"EnemyKilledForEveryPerson::instance",
     [](const Live& live) { targets::EnemyKilledForEveryPerson::instance = live.handOver; },
     [] { return !targets::EnemyKilledForEveryPerson::instance; }},
    {"RunningTargetCharacter::instance",
     [](const Live& live) { targets::RunningTargetCharacter::instance = live.runner; },
     [] { return !targets::RunningTargetCharacter::instance; }},
    {"Sniper_MainMenu::instance",
     [](const Live& live) { menus::Sniper_MainMenu::instance = live.menu; },
     [] { return !menus::Sniper_MainMenu::instance; }},
    {"BrevoltAds::registered", [](const Live& live) { promo::BrevoltAds::registered = live.ads; },
     [] { return !promo::BrevoltAds::registered; }},
    {"BackToMainMenuAd::isBack", [](const Live&) { promo::BackToMainMenuAd::isBack = true; },
     [] { return !promo::BackToMainMenuAd::isBack; }},
    {"QuillmarAds::arlist", [](const Live&) { promo::QuillmarAds::arlist = {"icon"}; },
     [] { return promo::QuillmarAds::arlist.empty(); }},
    {"QuillmarAds::dataObj", [](const Live&) { promo::QuillmarAds::dataObj = "<IDs/>"; },
     [] { return promo::QuillmarAds::dataObj.empty(); }},
    {"QuillmarAds::isDataRead", [](const Live&) { promo::QuillmarAds::isDataRead = true; },
     [] { return !promo::QuillmarAds::isDataRead; }},
    {"QuillmarAds::xmlObj",
     [](const Live&) { promo::QuillmarAds::xmlObj = platform::XmlDocument::Parse("<r/>"); },
     [] { return !promo::QuillmarAds::xmlObj; }},
    {"QuillmarAds::UR", [](const Live&) { promo::QuillmarAds::UR = "http://a/g"; },
     [] { return promo::QuillmarAds::UR.empty(); }},
    {"QuillmarAds::AUR", [](const Live&) { promo::QuillmarAds::AUR = "http://a/a"; },
     [] { return promo::QuillmarAds::AUR.empty(); }},
    {"QuillmarAds::isadIDS_loadcounter",
     [](const Live&) { promo::QuillmarAds::isadIDS_loadcounter = 2; },
     [] { return promo::QuillmarAds::isadIDS_loadcounter == 0; }},
    {"QuillmarAds::HaltEverything", [](const Live&) { promo::QuillmarAds::HaltEverything = true; },
     [] { return !promo::QuillmarAds::HaltEverything; }},
    {"AdIDs::NativePopupCount", [](const Live&) { promo::AdIDs::NativePopupCount = 3; },
     [] { return promo::AdIDs::NativePopupCount == 0; }},
    {"AdIDs::AppName", [](const Live&) { promo::AdIDs::AppName = "Sniper"; },
     [] { return promo::AdIDs::AppName.empty(); }},
    {"AdIDs::AppBundleID", [](const Live&) { promo::AdIDs::AppBundleID = "1"; },
     [] { return promo::AdIDs::AppBundleID.empty(); }},
    {"AGameUtils::PACKAGE_NAME", [](const Live&) { promo::AGameUtils::PACKAGE_NAME = "a.b"; },
     [] { return promo::AGameUtils::PACKAGE_NAME.empty(); }},
    {"AGameUtils::MORE_APPS_DN", [](const Live&) { promo::AGameUtils::MORE_APPS_DN = "Pub"; },
     [] { return promo::AGameUtils::MORE_APPS_DN.empty(); }},
    {"UtilsSdk::isDebugOn", [](const Live&) { promo::UtilsSdk::isDebugOn = true; },
     [] { return !promo::UtilsSdk::isDebugOn; }},
    {"Quillmarlocal::xmltype",
     [](const Live&) { promo::Quillmarlocal::xmltype = promo::Quillmarlocal::XML::Global; },
     [] { return promo::Quillmarlocal::xmltype == promo::Quillmarlocal::XML::Local; }},
    {"Quillmarlocal::onetimecall", [](const Live&) { promo::Quillmarlocal::onetimecall = false; },
     [] { return promo::Quillmarlocal::onetimecall; }},
    {"Quillmarlocal::onetimetimer", [](const Live&) { promo::Quillmarlocal::onetimetimer = false; },
     [] { return promo::Quillmarlocal::onetimetimer; }},
    {"Privacy_PolicyUIText::readText",
     [](const Live&) { menus::Privacy_PolicyUIText::readText = "text"; },
     [] { return !menus::Privacy_PolicyUIText::readText; }},
}};

TEST(GameStaticsTest, TheResetPutsEveryGameStaticBackToItsDefault) {
  testing_support::TestEngine test;
  // Kept alive through the whole test, so the statics point at existing objects both when they are
  // checked and while the reset runs.
  const Live live(test->activeScene());
  for (const GameStatic& value : kStatics) {
    value.set(live);
    // Proves that the value really left its default. Without this, a row whose set did nothing
    // would pass after the reset even if the reset forgot that static.
    EXPECT_FALSE(value.atDefault()) << value.name << " could not be set";
  }
  // Runs once, after all the values have been set, so a single call has to clear the complete
  // table. It also leaves the process in its default state for tests that run later.
  scenes::ResetGameStatics();
  for (const GameStatic& value : kStatics) EXPECT_TRUE(value.atDefault()) << value.name;
}

// A static data member or static variable that is not constant, as "File::name":
// one class per file, so the file names the class.
std::set<std::string> DeclaredStatics(const std::filesystem::path& source) {
  // Reads one line at a time and expects static as its first word. The lookahead turns away
  // constants, and since no opening bracket may come before the name, function declarations do not
  // match. The captured name is the word just before "=", "{" or ";": "static inline bool isBack =
  // false;" gives isBack, while "static void ResetStatics();" gives nothing. A declaration whose
  // name stands on a later line than static is not found. The regex is itself static so that it is
  // compiled only once.
  static const std::regex declaration(
      R"(^\s*static\s+(?:inline\s+)?(?!constexpr\b|const\b)[^(=;{]*?(\w+)\s*(?:=|\{|;))");
  std::set<std::string> found;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(source)) {
    const std::filesystem::path& path = entry.path();
    if (path.extension() != ".h" && path.extension() != ".cpp") continue;
    // Only the first folder below the source root is compared, so platform/base/Bounds.h is
    // skipped, but a folder named platform deeper down would still be scanned.
    if (std::filesystem::relative(path, source).begin()->string() == "platform") continue;
    std::ifstream file(path);
    std::smatch match;
    for (std::string line; std::getline(file, line);) {
      if (std::regex_search(line, match, declaration)) {
        // The match refers into line, so the name is copied out before the next getline overwrites
        // it. The stem drops folder and extension: AppName found in promo/AdIDs.h becomes
        // "AdIDs::AppName". A static declared in the header and again in the .cpp file merges into
        // one entry, as both files share a stem.
        found.insert(path.stem().string() + "::" + match[1].str());
      }
    }
  }
  return found;
}

TEST(GameStaticsTest, EveryStaticTheGameDeclaresIsInTheResetTable) {
  std::set<std::string> table;
  // emplace builds the string from the string_view, a conversion that insert would not make by
  // itself.
  for (const GameStatic& value : kStatics) table.emplace(value.name);
  // Equality works both ways: a declared static without a row fails, and so does a row whose
  // static was renamed or removed. GoogleTest prints both sets, which shows the odd name.
  EXPECT_EQ(DeclaredStatics(SNIPER_SOURCE_DIR), table)
      << "a static the game declares needs its folder's ResetStatics and a row here";
}

}  // namespace
