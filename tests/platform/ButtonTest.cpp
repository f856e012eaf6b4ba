#include <gtest/gtest.h>

#include <ostream>

#include <functional>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace {

using platform::Button;
using platform::GameObject;
using platform::Image;
using platform::Touch;
using platform::TouchPhase;
using platform::Vector2;
using testing_support::UiFixture;

// Buttons that write their name into one journal when clicked.
class ButtonTest : public testing::Test {
 protected:
  Button& AddButton(const char* name, platform::Rect pixels, GameObject* parent = nullptr) {
    GameObject& object = ui.Place(name, pixels, parent);
    auto& button = object.AddComponent<Button>();
    button.onClick.AddListener([this, name] { clicks.push_back(name); });
    return button;
  }

  UiFixture ui;
  std::vector<std::string> clicks;
};

TEST_F(ButtonTest, ClickReachesTheTopmostButton) {
  Button& earlier = AddButton("Earlier", {100, 100, 200, 100});
  AddButton("Later", {200, 100, 200, 100});  // a later sibling, overlapping on x 200..300
  AddButton("Child", {0, 0, 50, 50}, &earlier.gameObject());

  ui.Click({250, 150});
  ui.Click({120, 180});
  ui.Click({110, 110});
  EXPECT_EQ(clicks, (std::vector<std::string>{"Later", "Earlier", "Child"}));
}

TEST_F(ButtonTest, HigherSortingOrderIsOnTopWhateverTheHierarchy) {
  platform::Canvas& popups = ui.AddCanvas("Popups", 5);
  AddButton("OnPopups", {100, 100, 200, 100}, &popups.gameObject());
  platform::Canvas& later = ui.AddCanvas("LaterCanvas", 0);  // later, but sorted lower
  AddButton("OnLater", {100, 100, 200, 100}, &later.gameObject());

  ui.Click({150, 150});
  popups.sortingOrder = -1;
  ui.Click({150, 150});
  EXPECT_EQ(clicks, (std::vector<std::string>{"OnPopups", "OnLater"}));
}

struct CoverCase {
  const char* name;
  std::function<void(GameObject& cover)> setup;  // the cover has an Image and lies above
  bool buttonBelowClicks;
};

void PrintTo(const CoverCase& c, std::ostream* out) {
  *out << c.name;
}

class ButtonCoverTest : public ButtonTest, public testing::WithParamInterface<CoverCase> {};

TEST_P(ButtonCoverTest, WhatLiesAboveDecides) {
  AddButton("Below", {100, 100, 200, 100});
  GameObject& cover = ui.Place("Cover", {0, 0, 1280, 720});
  cover.AddComponent<Image>();
  GetParam().setup(cover);

  ui.Click({150, 150});
  EXPECT_EQ(clicks.size(), GetParam().buttonBelowClicks ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Covers, ButtonCoverTest,
    testing::Values(
        CoverCase{"BlockingPanel", [](GameObject&) {}, false},
        CoverCase{"NonInteractableButton",
                  [](GameObject& cover) { cover.AddComponent<Button>().interactable = false; },
                  false},
        CoverCase{"ImageNotARaycastTarget",
                  [](GameObject& cover) { cover.GetComponent<Image>()->raycastTarget = false; },
                  true},
        CoverCase{"ImageDisabled",
                  [](GameObject& cover) { cover.GetComponent<Image>()->SetEnabled(false); }, true},
        CoverCase{"PanelInactive", [](GameObject& cover) { cover.SetActive(false); }, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ButtonSwitchedOffTest, OnlyActiveEnabledInteractableButtonsClick) {
  const std::vector<std::pair<const char*, std::function<void(UiFixture&, Button&)>>> switchOffs = {
      {"not interactable", [](UiFixture&, Button& b) { b.interactable = false; }},
      {"component disabled", [](UiFixture&, Button& b) { b.SetEnabled(false); }},
      {"object inactive", [](UiFixture&, Button& b) { b.gameObject().SetActive(false); }},
      {"canvas disabled", [](UiFixture& ui, Button&) { ui.canvas.SetEnabled(false); }},
  };
  for (const auto& [name, switchOff] : switchOffs) {
    UiFixture ui;
    int count = 0;
    auto& button = ui.Place("Button", {100, 100, 200, 100}).AddComponent<Button>();
    button.onClick.AddListener([&] { ++count; });
    switchOff(ui, button);
    ui.Click({150, 150});
    EXPECT_EQ(count, 0) << name;
  }
}

TEST_F(ButtonTest, ImageInsideAButtonPassesTheClickUp) {
  Button& button = AddButton("Button", {100, 100, 200, 100});
  ui.Place("Icon", {10, 10, 40, 40}, &button.gameObject()).AddComponent<Image>();
  ui.Click({120, 120});
  EXPECT_EQ(clicks, std::vector<std::string>{"Button"});
}

TEST_F(ButtonTest, PressAndReleaseMustBeOverTheSameButton) {
  AddButton("A", {100, 100, 100, 100});
  AddButton("B", {300, 100, 100, 100});

  ui.MouseDown({150, 150});
  ui.MouseUp({350, 150});  // released over B
  ui.MouseDown({150, 150});
  ui.MouseUp({700, 500});  // released over nothing
  ui.MouseDown({700, 500});
  ui.MouseUp({150, 150});  // pressed over nothing
  EXPECT_TRUE(clicks.empty());

  ui.MouseDown({150, 150});
  ui.MouseMove({350, 150});  // out and back in
  ui.MouseUp({160, 160});
  EXPECT_EQ(clicks, std::vector<std::string>{"A"});
}

TEST_F(ButtonTest, ListenerMaySwitchItsOwnButtonOffAndOpenAnotherPanel) {
  Button& open = AddButton("Open", {100, 100, 200, 100});
  GameObject& dialog = ui.Place("Dialog", {0, 0, 1280, 720});
  dialog.AddComponent<Image>();
  AddButton("Ok", {100, 100, 200, 100}, &dialog);
  dialog.SetActive(false);
  // Listeners run in order: the second one must still run after the first hid the button.
  open.onClick.AddListener([&] {
    open.gameObject().SetActive(false);
    dialog.SetActive(true);
  });
  open.onClick.AddListener([&] { clicks.push_back("after"); });

  ui.Click({150, 150});
  EXPECT_EQ(clicks, (std::vector<std::string>{"Open", "after"}));
  ui.Click({150, 150});
  EXPECT_EQ(clicks.back(), "Ok");
}

TEST_F(ButtonTest, ListenerMayRemoveItsOwnButton) {
  Button& button = AddButton("Button", {100, 100, 200, 100});
  button.onClick.AddListener([&] { ui.engine().RemoveNow(button.gameObject()); });
  button.onClick.AddListener([&] { clicks.push_back("after"); });
  ui.Click({150, 150});
  ui.Click({150, 150});
  EXPECT_EQ(clicks, (std::vector<std::string>{"Button", "after"}));
}

TEST_F(ButtonTest, ButtonRemovedWhilePressedDoesNotClick) {
  Button& button = AddButton("Button", {100, 100, 200, 100});
  ui.MouseDown({150, 150});
  ui.engine().RemoveNow(button.gameObject());
  ui.MouseUp({150, 150});
  EXPECT_TRUE(clicks.empty());
}

TEST_F(ButtonTest, FingersClickEachTheirOwnButton) {
  AddButton("Left", {100, 100, 100, 100});
  AddButton("Right", {300, 100, 100, 100});
  ui.Touches({{1, {150, 150}, {}, TouchPhase::Began}, {2, {350, 150}, {}, TouchPhase::Began}});
  ui.Touches({{1, {150, 150}, {}, TouchPhase::Ended}, {2, {350, 150}, {}, TouchPhase::Canceled}});
  EXPECT_EQ(clicks, std::vector<std::string>{"Left"});

  // A finger that vanishes without an end, then comes back as a new touch, clicks nothing.
  ui.Touches({{3, {350, 150}, {}, TouchPhase::Began}});
  ui.Touches({});
  ui.Touches({{3, {350, 150}, {}, TouchPhase::Ended}});
  EXPECT_EQ(clicks, std::vector<std::string>{"Left"});
}

TEST_F(ButtonTest, TapReportedAsTouchAndMouseClicksOnce) {
  AddButton("Button", {100, 100, 200, 100});
  ui.engine().input().SetMousePosition({150, 150});
  ui.engine().input().SetMouseButton(0, true);
  ui.Touches({{0, {150, 150}, {}, TouchPhase::Began}});
  ui.engine().input().SetMouseButton(0, false);
  ui.Touches({{0, {150, 150}, {}, TouchPhase::Ended}});
  EXPECT_EQ(clicks, std::vector<std::string>{"Button"});
}

TEST_F(ButtonTest, PointerOverUiOnlyWhilePressingOverACatcher) {
  AddButton("Button", {100, 100, 200, 100});
  ui.Place("Panel", {600, 100, 200, 100}).AddComponent<Image>();
  platform::EventSystem& events = ui.engine().eventSystem();

  ui.MouseMove({150, 150});
  EXPECT_FALSE(events.IsPointerOverUI()) << "hovering is not pressing";
  ui.MouseDown({150, 150});
  EXPECT_TRUE(events.IsPointerOverUI());
  ui.MouseMove({650, 150});
  EXPECT_TRUE(events.IsPointerOverUI()) << "a blocking panel counts";
  ui.MouseMove({1000, 500});
  EXPECT_FALSE(events.IsPointerOverUI());
  ui.MouseUp({1000, 500});

  ui.Touches({{4, {150, 150}, {}, TouchPhase::Began}});
  EXPECT_TRUE(events.IsPointerOverUI());
  ui.Touches({{4, {1000, 500}, {}, TouchPhase::Moved}});
  EXPECT_FALSE(events.IsPointerOverUI());
}

}  // namespace

namespace {

TEST(ButtonCopyTest, CopyOfATemplateDialogClicksAndTheTemplateNever) {
  testing_support::TestEngine test;
  platform::GameObject& dialog = test->activeScene().CreateTemplate("Dialog");
  dialog.AddComponent<platform::RectLayout>();
  dialog.AddComponent<platform::Canvas>();
  platform::GameObject& ok = dialog.scene().CreateObject("Ok", &dialog.transform());
  ok.AddComponent<platform::RectLayout>();  // 100 x 100 at the centre
  int clicks = 0;
  ok.AddComponent<Button>().onClick.AddListener([&] { ++clicks; });

  auto click = [&] {
    test->input().SetMousePosition({640, 360});
    test->input().SetMouseButton(0, true);
    test.Frames(1);
    test->input().SetMouseButton(0, false);
    test.Frames(1);
  };
  click();
  EXPECT_EQ(clicks, 0) << "templates are never active";
  test->Instantiate(dialog, {}, platform::Quaternion::Identity());
  click();
  EXPECT_EQ(clicks, 1) << "the copy kept its listener and its canvas registered";
}

}  // namespace

namespace {

// The tint a button's image shows after each pointer step: over it, pressed on it,
// dragged off and back, released, and a press begun elsewhere that slides over it.
TEST_F(ButtonTest, TheImageTintFollowsThePointer) {
  Button& button = AddButton("Tinted", {100, 100, 200, 100});
  Image& image = button.gameObject().AddComponent<Image>();
  const platform::Color normal = button.normalColor;
  const platform::Color highlighted = button.highlightedColor;
  const platform::Color pressed = button.pressedColor;
  AddButton("Elsewhere", {600, 100, 100, 100});

  struct Step {
    const char* what;
    std::function<void()> act;
    platform::Color tint;
    Button::State state;
  };
  const Vector2 over{150, 150};
  const Vector2 away{500, 500};
  const std::vector<Step> steps = {
      {"pointer away", [&] { ui.MouseMove(away); }, normal, Button::State::Normal},
      {"pointer over", [&] { ui.MouseMove(over); }, highlighted, Button::State::Highlighted},
      {"pressed over", [&] { ui.MouseDown(over); }, pressed, Button::State::Pressed},
      {"held, dragged off", [&] { ui.MouseMove(away); }, normal, Button::State::Normal},
      {"held, dragged back", [&] { ui.MouseMove(over); }, pressed, Button::State::Pressed},
      {"released over", [&] { ui.MouseUp(over); }, highlighted, Button::State::Highlighted},
      {"pressed elsewhere", [&] { ui.MouseDown({650, 150}); }, normal, Button::State::Normal},
      {"slid over, held", [&] { ui.MouseMove(over); }, highlighted, Button::State::Highlighted},
  };
  for (const Step& step : steps) {
    step.act();
    EXPECT_EQ(image.tint, step.tint) << step.what;
    EXPECT_EQ(button.CurrentState(), step.state) << step.what;
  }
  EXPECT_EQ(clicks, std::vector<std::string>{"Tinted"});
}

TEST_F(ButtonTest, ANonInteractableButtonShowsTheDisabledTintAndAnOffOneNone) {
  Button& button = AddButton("Off", {100, 100, 200, 100});
  Image& target = ui.Place("Face", {0, 0, 200, 100}, &button.gameObject()).AddComponent<Image>();
  button.targetGraphic = &target;
  button.interactable = false;
  ui.MouseMove({150, 150});
  EXPECT_EQ(target.tint, button.disabledColor);

  button.interactable = true;
  ui.MouseMove({150, 150});
  EXPECT_EQ(target.tint, button.highlightedColor);
  button.SetEnabled(false);
  ui.MouseMove({150, 150});
  EXPECT_EQ(target.tint, platform::Color::White());
}

// A finger leaves no hover behind: once it lifts, the button is normal again.
TEST_F(ButtonTest, ATouchPressesButLeavesNoHover) {
  Button& button = AddButton("Touched", {100, 100, 200, 100});
  Image& image = button.gameObject().AddComponent<Image>();
  ui.Touches({Touch{0, {150, 150}, {}, TouchPhase::Began}});
  EXPECT_EQ(image.tint, button.pressedColor);
  ui.Touches({Touch{0, {150, 150}, {}, TouchPhase::Ended}});
  EXPECT_EQ(image.tint, button.normalColor);
  EXPECT_EQ(clicks, std::vector<std::string>{"Touched"});
}

}  // namespace
