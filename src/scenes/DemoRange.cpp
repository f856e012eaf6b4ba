#include "scenes/DemoRange.h"

#include <cmath>

#include "platform/Engine.h"
#include "platform/Mathf.h"
#include "scenes/DemoBullet.h"
#include "scenes/DemoMarksman.h"

namespace scenes {

namespace {
constexpr int kTargets = 5;
}

void DemoRange::Build(platform::Scene& scene) {
  platform::Engine& engine = scene.engine();

  platform::GameObject& bullet = scene.CreateTemplate("Bullet");
  bullet.AddComponent<DemoBullet>().SetEnabled(false);  // the shooter starts its flight

  for (int i = 1; i <= kTargets; ++i) {
    platform::GameObject& target = scene.CreateObject("Target " + std::to_string(i));
    target.SetTag("Target");
    const float bearing = engine.random().Range(-30.0f, 30.0f) * platform::Mathf::kDeg2Rad;
    const float distance = engine.random().Range(80.0f, 300.0f);
    target.transform().SetPosition(
        {distance * std::sin(bearing), 1.7f, distance * std::cos(bearing)});
  }

  platform::GameObject& marksman = scene.CreateObject("Marksman");
  marksman.transform().SetPosition({0, 1.7f, 0});
  marksman.AddComponent<DemoMarksman>().bulletTemplate = &bullet;
}

}  // namespace scenes
