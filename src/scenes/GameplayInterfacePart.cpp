#include "scenes/GameplayInterfacePart.h"

#include <functional>

#include "levels/Levels_Controller.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectLayout.h"
#include "play/Ui_Dialogs.h"
#include "play/Ui_Manager.h"
#include "scenes/MenuWidgets.h"

namespace scenes {

namespace {

using platform::GameObject;
using platform::Rect;
using platform::Scene;
using play::Ui_Dialogs;
using play::Ui_Manager;

constexpr Rect kScreen{0, 0, 1280, 720};
constexpr Rect kPanel{340, 140, 600, 440};
constexpr platform::Color kPanelColour{0.06f, 0.07f, 0.06f, 0.9f};
constexpr platform::Color kPadColour{1, 1, 1, 0.12f};

// Calls both, in order: a button that moves the flow and updates the dialogs.
std::function<void()> Both(std::function<void()> first, std::function<void()> second) {
  return [first = std::move(first), second = std::move(second)] {
    first();
    second();
  };
}

GameObject& Backed(GameObject& panel, Rect rect) {
  MenuWidgets::Fit(panel, rect);
  if (!panel.GetComponent<platform::Image>()) {
    panel.AddComponent<platform::Image>().color = kPanelColour;
  }
  return panel;
}

platform::Text& Styled(platform::Text& text, Rect rect, int size,
                       platform::TextAnchor alignment = platform::TextAnchor::MiddleCenter) {
  MenuWidgets::Fit(text.gameObject(), rect);
  text.fontSize = size;
  text.color = platform::Color::White();
  text.alignment = alignment;
  return text;
}

void DressPause(Scene& scene, const LevelLoopPart& loop) {
  Ui_Manager& manager = *loop.manager;
  GameObject& panel = Backed(*loop.pausedPanel, kPanel);
  MenuWidgets::Label(scene, "PausedTitle", panel, {0, 360, 600, 60}, "Paused").alignment =
      platform::TextAnchor::MiddleCenter;
  MenuWidgets::Button(scene, "ResumeBtn", panel, {150, 250, 300, 64}, "Resume",
                      MenuWidgets::Call(manager, &Ui_Manager::OnTapResume));
  MenuWidgets::Button(scene, "RestartBtn", panel, {150, 160, 300, 64}, "Restart",
                      MenuWidgets::Call(manager, &Ui_Manager::OnTapRestart));
  MenuWidgets::Button(scene, "MainBtn", panel, {150, 70, 300, 64}, "Main menu",
                      MenuWidgets::Call(manager, &Ui_Manager::OnTapMain));
}

void DressSuccess(Scene& scene, const LevelLoopPart& loop) {
  Ui_Manager& manager = *loop.manager;
  Ui_Dialogs& dialogs = *loop.dialogs;
  GameObject& panel = Backed(*loop.successPanel, kPanel);
  Styled(*manager.OnSuccesTxt, {0, 360, 600, 60}, 40);
  const struct {
    const char* caption;
    platform::Text* value;
  } rows[] = {{"Head shots", dialogs.Headtext.Get()},
              {"Body shots", dialogs.Bodytext.Get()},
              {"Mission bonus", dialogs.MissionScore.Get()},
              {"Total", dialogs.TotalLevelScore.Get()}};
  float y = 300;
  for (const auto& row : rows) {
    MenuWidgets::Label(scene, std::string(row.caption) + "Caption", panel, {60, y, 300, 40},
                       row.caption)
        .alignment = platform::TextAnchor::MiddleLeft;
    if (row.value) Styled(*row.value, {360, y, 180, 40}, 24, platform::TextAnchor::MiddleRight);
    y -= 44;
  }
  MenuWidgets::Button(
      scene, "NextBtn", panel, {40, 40, 160, 64}, "Next",
      Both(MenuWidgets::Call(dialogs, &Ui_Dialogs::Btn_Next),
           MenuWidgets::Call(manager, &Ui_Manager::OnTapNext)));
  MenuWidgets::Button(scene, "ReplayBtn", panel, {220, 40, 160, 64}, "Replay",
                      MenuWidgets::Call(manager, &Ui_Manager::OnTapRestartAfterSuccess));
  MenuWidgets::Button(scene, "SuccessMainBtn", panel, {400, 40, 160, 64}, "Menu",
                      MenuWidgets::Call(manager, &Ui_Manager::OnTapMain));
}

void DressFailure(Scene& scene, const LevelLoopPart& loop) {
  Ui_Manager& manager = *loop.manager;
  GameObject& panel = Backed(*loop.failedPanel, kPanel);
  MenuWidgets::Label(scene, "FailedTitle", panel, {0, 360, 600, 60}, "Mission failed")
      .alignment = platform::TextAnchor::MiddleCenter;
  Styled(*manager.failedText, {40, 200, 520, 140}, 26);
  MenuWidgets::Button(scene, "RetryBtn", panel, {80, 60, 200, 64}, "Retry",
                      MenuWidgets::Call(manager, &Ui_Manager::RestartOnFail));
  MenuWidgets::Button(scene, "FailedMainBtn", panel, {320, 60, 200, 64}, "Menu",
                      MenuWidgets::Call(manager, &Ui_Manager::OnTapMain));
}

void DressRating(Scene& scene, const LevelLoopPart& loop) {
  Ui_Manager& manager = *loop.manager;
  GameObject& panel = Backed(*loop.ratePanel, kPanel);
  MenuWidgets::Label(scene, "RateQuestion", panel, {40, 260, 520, 120},
                     "Enjoying the hunt? Rate the game.")
      .alignment = platform::TextAnchor::MiddleCenter;
  MenuWidgets::Button(scene, "RateNowBtn", panel, {80, 80, 200, 64}, "Rate",
                      MenuWidgets::Call(manager, &Ui_Manager::OnRated));
  MenuWidgets::Button(scene, "LaterBtn", panel, {320, 80, 200, 64}, "Later",
                      MenuWidgets::Call(manager, &Ui_Manager::OnLater));
}

void DressCards(Scene& scene, const LevelLoopPart& loop) {
  Ui_Manager& manager = *loop.manager;
  GameObject& card = Backed(*loop.cAdd, kPanel);
  MenuWidgets::Button(scene, "CloseCardBtn", card, {200, 40, 200, 64}, "Continue",
                      MenuWidgets::Call(manager, &Ui_Manager::closeCAdds));
  GameObject& tutorial = Backed(*loop.tutorial, kPanel);
  MenuWidgets::Label(scene, "TutorialText", tutorial, {40, 140, 520, 260},
                     "Drag or move the mouse to aim. Right button or the zoom pad zooms, left "
                     "button or the fire pad fires. A green mark over a head or a body means a "
                     "hit; spare the civilians.");
  GameObject* tutorialObject = loop.tutorial;
  MenuWidgets::Button(scene, "TutorialOkBtn", tutorial, {200, 40, 200, 64}, "Got it",
                      [target = platform::Ref<GameObject>(*tutorialObject)] {
                        if (GameObject* live = target.Get()) live->SetActive(false);
                      });
}

void DressControls(Scene& scene, const LevelLoopPart& loop, GameplayInterfacePart& part) {
  Ui_Manager& manager = *loop.manager;
  MenuWidgets::Fit(*loop.controls, kScreen);
  // A slider runs along its width: a tall thin one draws its handle as a square block.
  MenuWidgets::Fit(loop.slider->gameObject(), {1040, 500, 200, 28});
  part.touch = &loop.controls->AddComponent<platform::OnScreenControls>();
  // The pads draw where the touch regions are (normalised from the bottom-left).
  const auto pad = [&](const char* name, const platform::OnScreenControls::Region& region,
                       const char* caption) {
    GameObject& object = MenuWidgets::Area(
        scene, name, *loop.controls,
        {region.x * kScreen.width, region.y * kScreen.height, region.width * kScreen.width,
         region.height * kScreen.height});
    auto& image = object.AddComponent<platform::Image>();
    image.color = kPadColour;
    image.raycastTarget = false;
    MenuWidgets::Label(scene, "Caption", object,
                       {0, 0, region.width * kScreen.width, region.height * kScreen.height},
                       caption)
        .alignment = platform::TextAnchor::MiddleCenter;
  };
  pad("FirePad", part.touch->fireButton, "FIRE");
  pad("ZoomPad", part.touch->zoomButton, "ZOOM");

  for (GameObject* pause : {loop.pauseBtn, loop.managerPauseBtn}) {
    MenuWidgets::Fit(*pause, {1180, 630, 72, 64});
    pause->AddComponent<platform::Image>().color = {0.45f, 0.5f, 0.42f, 0.9f};
    pause->AddComponent<platform::Button>().onClick.AddListener(
        MenuWidgets::Call(manager, &Ui_Manager::OnTapPause));
    MenuWidgets::Label(scene, "Caption", *pause, {0, 0, 72, 64}, "II").alignment =
        platform::TextAnchor::MiddleCenter;
  }
  MenuWidgets::Fit(*loop.playButton, {490, 60, 300, 80});
  loop.playButton->AddComponent<platform::Image>().color = {0.75f, 0.2f, 0.15f, 0.95f};
  // Play is tapped once: the button goes as the level starts.
  loop.playButton->AddComponent<platform::Button>().onClick.AddListener(
      Both(MenuWidgets::Call(manager, &Ui_Manager::StartGame),
           [button = platform::Ref<GameObject>(*loop.playButton)] {
             if (GameObject* live = button.Get()) live->SetActive(false);
           }));
  MenuWidgets::Label(scene, "Caption", *loop.playButton, {0, 0, 300, 80}, "PLAY").alignment =
      platform::TextAnchor::MiddleCenter;
  Styled(*loop.hitText, {340, 560, 600, 60}, 34);
  Styled(*loop.scoreText, {340, 500, 600, 50}, 26);
  if (loop.dialogs->ZoomText) Styled(*loop.dialogs->ZoomText, {1040, 530, 200, 36}, 20);
}

void DressStatements(Scene& scene, const LevelLoopPart& loop,
                     std::span<const std::string> statements, GameplayInterfacePart& part) {
  GameObject& board = MenuWidgets::Area(scene, "Statements", *loop.canvas, {240, 520, 800, 160});
  const auto& objects = loop.setup->TextStatement;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    GameObject* statement = objects[i].Get();
    if (!statement) continue;
    // Statements live on the canvas so that they draw; the setup still switches them.
    statement->transform().SetParent(&board.transform(), false);
    MenuWidgets::Fit(*statement, {0, 0, 800, 160});
    auto& text = statement->AddComponent<platform::Text>();
    text.text = i < statements.size() ? statements[i] : std::string();
    Styled(text, {0, 0, 800, 160}, 26);
    part.statements.push_back(&text);
  }
}

}  // namespace

GameplayInterfacePart DressGameplayInterface(Scene& scene, const LevelLoopPart& loop,
                                             std::span<const std::string> statements) {
  GameplayInterfacePart part;
  loop.canvas->GetComponent<platform::Canvas>()->scaleMode =
      platform::CanvasScaleMode::ScaleWithScreenSize;
  if (!loop.canvas->GetComponent<platform::RectLayout>()) {
    loop.canvas->AddComponent<platform::RectLayout>();
  }
  DressControls(scene, loop, part);
  DressStatements(scene, loop, statements, part);
  DressPause(scene, loop);
  DressSuccess(scene, loop);
  DressFailure(scene, loop);
  DressRating(scene, loop);
  DressCards(scene, loop);
  return part;
}

}  // namespace scenes
