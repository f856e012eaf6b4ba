#include "ArmouryRig.h"

#include <gtest/gtest.h>

#include "platform/audio/AudioMixer.h"
#include "platform/engine/Engine.h"
#include "platform/ui/RectLayout.h"
#include "scenes/ButtonClickSound.h"
#include "support/SceneLookup.h"

namespace testing_support {

namespace {

platform::SceneList Scenes(ArmouryRig& rig) {
  platform::SceneList list;
  list.Add("Armoury", [&rig](platform::Scene& scene) {
    scenes::BuildButtonClickSound(scene);
    rig.armoury = scenes::BuildArmouryPart(scene);
    rig.closeUp = scenes::BuildGunCloseUpPart(scene, *rig.armoury.stand, *rig.armoury.canvas);
  });
  list.Add("Elsewhere", [](platform::Scene&) {});
  return list;
}

}  // namespace

ArmouryRig::ArmouryRig() : test(Scenes(*this)) {
}

void ArmouryRig::Open() {
  EXPECT_TRUE(test->LoadSceneNow(kArmouryIndex));
  test.Frames(1);
}

void ArmouryRig::Leave() {
  EXPECT_TRUE(test->LoadSceneNow(kElsewhereIndex));
  test.Frames(1);
}

void ArmouryRig::Store(std::string_view key, int value) {
  test->settings().SetInt(key, value);
}

int ArmouryRig::Stored(std::string_view key) {
  return test->settings().GetInt(key);
}

void ArmouryRig::Click(const platform::Button& button, double frameSeconds) {
  const platform::Rect rect =
      button.gameObject().GetComponent<platform::RectLayout>()->ScreenRect();
  const platform::Vector2 centre{rect.x + rect.width / 2, rect.y + rect.height / 2};
  platform::Input& input = test->input();
  input.SetMousePosition(centre);
  input.SetMouseButton(0, true);
  test.Frames(1, frameSeconds);
  input.SetMouseButton(0, false);
  test.Frames(1, frameSeconds);
}

void ArmouryRig::Seconds(double seconds) {
  const double end = test->time().timeAsDouble() + seconds;
  while (test->time().timeAsDouble() < end) test.Frames(1);
}

platform::GameObject& ArmouryRig::Object(std::string_view name) {
  return ObjectNamed(test.engine(), name);
}

const std::string& ArmouryRig::TextOf(std::string_view name) {
  return TextOn(test.engine(), name);
}

int ArmouryRig::ClickSounds() {
  int clicks = 0;
  for (const platform::VoiceStart& start : test->audio().played())
    clicks += start.clip == "ButtonClick";
  return clicks;
}

}  // namespace testing_support
