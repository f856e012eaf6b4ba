#include "scenes/GameplayPending.h"

#include <string>

#include "core/GlobalScripts.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"
#include "scenes/MenuArt.h"
#include "scenes/MenuWidgets.h"
#include "scenes/MainMenuScene.h"

namespace scenes {

void GameplayPending::Build(platform::Scene& scene) {
  platform::GameObject& canvas = MenuWidgets::Canvas(scene, "PendingCanvas");
  MenuArt::AddBackdrop(scene, canvas);
  platform::Text& title = MenuWidgets::Label(scene, "PendingTitle", canvas, {240, 420, 800, 100},
                                             "Coming next");
  title.fontSize = 64;
  title.alignment = platform::TextAnchor::MiddleCenter;
  platform::Text& level = MenuWidgets::Label(
      scene, "PendingLevel", canvas, {240, 330, 800, 60},
      "Level " + std::to_string(core::GlobalScripts::CurrLevelIndex + 1) +
          " is chosen; the city to play it in is still being built.");
  level.alignment = platform::TextAnchor::MiddleCenter;
  platform::World& world = scene.world();
  MenuWidgets::Button(scene, "BackToMenuBtn", canvas, {520, 180, 240, 60}, "Main menu",
                      [&world] { world.LoadScene(MainMenuScene::kName); });
}

}  // namespace scenes
