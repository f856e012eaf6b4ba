#include "game_support/UiClicks.h"

#include <gtest/gtest.h>

#include "platform/ui/RectLayout.h"
#include "support/SceneLookup.h"

namespace testing_support {

void ClickOn(TestEngine& test, const platform::GameObject& object) {
  const auto* layout = object.GetComponent<platform::RectLayout>();
  ASSERT_NE(layout, nullptr) << object.name() << " has no rectangle";
  const platform::Rect rect = layout->ScreenRect();
  test->input().SetMousePosition({rect.x + rect.width / 2, rect.y + rect.height / 2});
  test->input().SetMouseButton(0, true);
  test.Frames(1);
  test->input().SetMouseButton(0, false);
  test.Frames(1);
}

void ClickOn(TestEngine& test, std::string_view name) {
  ClickOn(test, ObjectNamed(test.engine(), name));
}

}  // namespace testing_support
