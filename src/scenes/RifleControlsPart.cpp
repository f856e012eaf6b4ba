#include "scenes/RifleControlsPart.h"

#include "platform/ui/Slider.h"
#include "scenes/ScriptedLook.h"
#include "scenes/ZoomOnSlider.h"
#include "weapon/Gun.h"
#include "weapon/GunHanddle.h"
#include "weapon/NamedControlsInput.h"

namespace scenes {

namespace {

// The rifle zooms through the slider the player sees, with the rig's own steps.
void WireZoom(platform::GameObject& hands, weapon::Gun& gun, platform::Slider& rigSlider,
              platform::Slider& shown) {
  shown.SetWholeNumbers(true);
  shown.SetMaxValue(rigSlider.maxValue());
  shown.SetValue(0);
  gun.mainSlider = &shown;
  shown.onValueChanged.AddListener([rifle = platform::Ref<weapon::Gun>(&gun)](float) {
    if (rifle) rifle->sliderValue();
  });
  rigSlider.gameObject().SetActive(false);
  auto& follow = hands.AddComponent<ZoomOnSlider>();
  follow.gun = &gun;
  follow.slider = &shown;
  hands.GetComponent<weapon::GunHanddle>()->mainSlider = &shown;
}

}  // namespace

platform::GameObject& BuildRifleControlsPart(platform::Scene& scene, const PlayerRigPart& rig,
                                             const LevelLoopPart& loop) {
  platform::GameObject& hands = scene.CreateObject("RifleControls", &loop.controls->transform());
  auto& holder = hands.AddComponent<weapon::GunHanddle>();
  holder.FPScamera = rig.rifle.view;
  holder.Guns.emplace_back(rig.rifle.gun);
  hands.AddComponent<weapon::NamedControlsInput>().gunHanddle = holder;
  hands.AddComponent<ScriptedLook>().look = rig.rifle.look;
  WireZoom(hands, *rig.rifle.gun, *rig.rifle.slider, *loop.slider);
  return hands;
}

}  // namespace scenes
