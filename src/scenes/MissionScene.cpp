/*
 * Finishes a mission screen that is already built: adds the advertising and click sound parts,
 * paints the background and writes the title. Dress takes the back button's parent as the canvas
 * and works out the mission from the screen's first level. Without a canvas it stops after the
 * first two parts; a missing background does not keep the title from being added.
 */
#include "scenes/MissionScene.h"

#include <array>
#include <string>

#include "platform/base/Log.h"
#include "platform/ui/Image.h"
#include "scenes/AdsFacadePart.h"
#include "scenes/ButtonClickSound.h"
#include "scenes/LevelSelectionPart.h"
#include "scenes/MenuArt.h"
#include "scenes/MenuWidgets.h"

namespace scenes {

namespace {

constexpr std::array<const char*, LevelSelectionPart::kMissions> kTitles{
    "Mission 1: Downtown roofs", "Mission 2: Harbour", "Mission 3: Highway and suburb",
    "Mission 4: Countryside"};

// The screen's own background panel, first on its canvas, shows the menus' picture.
void PaintBackground(platform::GameObject& canvas) {
  platform::Transform* first = canvas.transform().GetChild(0);
  auto* image = first ? first->gameObject().GetComponent<platform::Image>() : nullptr;
  if (!image) {
    platform::Log::Write("MissionScene: the screen has no background panel to paint");
    return;
  }
  image->sprite = MenuArt::SpriteOf(MenuArt::MenuBackdrop(640, 360));
  // The image's colour tints its sprite, so white shows the picture in its own colours.
  image->color = platform::Color::White();
}

}  // namespace

void MissionScene::Dress(platform::Scene& scene, const MissionScreenPart& screen) {
  BuildAdsFacadePart(scene);
  BuildButtonClickSound(scene);
  platform::Transform* canvas = screen.back->gameObject().transform().parent();
  if (!canvas) return;
  PaintBackground(canvas->gameObject());
  // Whole-number division gives the mission counted from 0: with 10 levels to a mission, a screen
  // starting at level 20 would give 2, the third title.
  const int mission = screen.screen->LevelOf(1) / LevelSelectionPart::kLevelsPerMission;
  if (mission < 0 || mission >= LevelSelectionPart::kMissions) {
    platform::Log::Write("MissionScene: no title for a screen starting at level " +
                         std::to_string(screen.screen->LevelOf(1)));
    return;
  }
  platform::Text& title = MenuWidgets::Label(scene, "Title", canvas->gameObject(),
                                             {240, 522, 800, 56},
                                             kTitles[static_cast<std::size_t>(mission)]);
  title.fontSize = 40;
  title.alignment = platform::TextAnchor::MiddleCenter;
}

}  // namespace scenes
