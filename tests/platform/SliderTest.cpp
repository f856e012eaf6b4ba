#include <gtest/gtest.h>

#include <ostream>

#include <vector>

#include "UiFixture.h"
#include "platform/base/LogCapture.h"
#include "platform/ui/Slider.h"

namespace {

using platform::Slider;
using testing_support::UiFixture;

// A slider spanning x 100..300 (200 pixels), recording what its listeners hear.
class SliderTest : public testing::Test {
 protected:
  SliderTest() : slider(ui.Place("Slider", {100, 100, 200, 20}).AddComponent<Slider>()) {
    slider.onValueChanged.AddListener([this](float value) {
      heard.push_back(value);
      EXPECT_EQ(slider.value(), value) << "listeners see the new value in place";
    });
  }

  UiFixture ui;
  Slider& slider;
  std::vector<float> heard;
};

struct SetCase {
  const char* name;
  float minValue;
  float maxValue;
  bool wholeNumbers;
  float set;
  float expected;
  bool fires;
};

void PrintTo(const SetCase& c, std::ostream* out) {
  *out << c.name;
}

class SliderSetTest : public SliderTest, public testing::WithParamInterface<SetCase> {};

TEST_P(SliderSetTest, ClampsRoundsAndFiresOnlyOnChange) {
  const SetCase& c = GetParam();
  slider.SetMinValue(c.minValue);
  slider.SetMaxValue(c.maxValue);
  slider.SetWholeNumbers(c.wholeNumbers);
  heard.clear();

  slider.SetValue(c.set);
  EXPECT_FLOAT_EQ(slider.value(), c.expected);
  EXPECT_EQ(heard, c.fires ? std::vector<float>{c.expected} : std::vector<float>{});
}

INSTANTIATE_TEST_SUITE_P(
    Values, SliderSetTest,
    testing::Values(SetCase{"Inside", 0, 1, false, 0.25f, 0.25f, true},
                    SetCase{"SameValue", 0, 1, false, 0, 0, false},
                    SetCase{"AboveClamps", 0, 1, false, 7, 1, true},
                    SetCase{"BelowClampsToCurrent", 0, 1, false, -3, 0, false},
                    SetCase{"WholeRoundsUp", 0, 3, true, 1.6f, 2, true},
                    SetCase{"WholeRoundsToCurrent", 0, 3, true, 0.4f, 0, false},
                    // Rounding never leaves the range: 0.5 would round to 1.
                    SetCase{"WholeStaysInRange", 0, 0.5f, true, 0.5f, 0.5f, true},
                    // An empty zoom list gives the range 0 to -1: the value stays in it.
                    SetCase{"ReversedRangeKeepsValue", 0, -1, true, 0, 0, false},
                    SetCase{"ReversedRangeClamps", 0, -1, false, -4, -1, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SliderTest, RangeChangesReclampAndFireOnlyWhenTheValueMoves) {
  slider.SetMaxValue(10);
  slider.SetValue(8);
  slider.SetMaxValue(5);   // value 8 -> 5
  slider.SetMinValue(-2);  // 5 stays
  slider.SetMinValue(6);   // range 6..5 (reversed): 5 stays inside
  slider.SetMaxValue(7);   // range 6..7: 5 -> 6
  slider.SetMaxValue(7);
  EXPECT_EQ(heard, (std::vector<float>{8, 5, 6}));
}

TEST_F(SliderTest, WholeNumbersSwitchedOnRoundsTheValue) {
  slider.SetMaxValue(4);
  slider.SetValue(2.7f);
  slider.SetWholeNumbers(true);
  EXPECT_EQ(heard, (std::vector<float>{2.7f, 3}));
}

TEST_F(SliderTest, NotANumberIsLoggedAndIgnored) {
  slider.SetValue(0.5f);
  platform::LogCapture log;
  slider.SetValue(std::numeric_limits<float>::quiet_NaN());
  slider.SetMaxValue(std::numeric_limits<float>::quiet_NaN());
  EXPECT_FLOAT_EQ(slider.value(), 0.5f);
  EXPECT_FLOAT_EQ(slider.maxValue(), 1);
  EXPECT_EQ(log.Count("not a number"), 2);
}

TEST_F(SliderTest, DraggingSetsTheValueAlongTheWidth) {
  slider.SetMaxValue(10);
  ui.MouseDown({150, 110});  // a quarter along
  ui.MouseMove({250, 400});  // three quarters; the height no longer matters
  ui.MouseMove({900, 110});  // past the end
  ui.MouseMove({900, 110});  // no move, no news
  ui.MouseUp({900, 110});
  ui.MouseMove({150, 110});  // released: no longer dragging
  EXPECT_EQ(heard, (std::vector<float>{2.5f, 7.5f, 10}));
}

TEST_F(SliderTest, DragWithWholeNumbersStepsAndFiresOncePerStep) {
  slider.SetMaxValue(3);
  slider.SetWholeNumbers(true);
  ui.Touches({{7, {110, 110}, {}, platform::TouchPhase::Began}});  // 0.15 -> 0
  ui.Touches({{7, {190, 110}, {}, platform::TouchPhase::Moved}});  // 1.35 -> 1
  ui.Touches({{7, {200, 110}, {}, platform::TouchPhase::Moved}});  // 1.5 -> 2
  ui.Touches({{7, {215, 110}, {}, platform::TouchPhase::Moved}});  // 1.725 -> 2
  ui.Touches({{7, {300, 110}, {}, platform::TouchPhase::Ended}});
  EXPECT_EQ(heard, (std::vector<float>{1, 2}));
}

TEST_F(SliderTest, PointerLeavesItAloneWhenNotInteractableOrPressedElsewhere) {
  slider.interactable = false;
  ui.MouseDown({150, 110});
  ui.MouseMove({250, 110});
  ui.MouseUp({250, 110});
  slider.interactable = true;
  ui.MouseDown({150, 300});  // above it
  ui.MouseMove({250, 110});  // dragged onto it
  ui.MouseUp({250, 110});
  EXPECT_TRUE(heard.empty());
  EXPECT_EQ(slider.value(), 0);
}

}  // namespace
