#include "ProbeScene.h"

#include "bulletcam/AS_BulletHiter.h"
#include "bulletcam/bulletDetector.h"
#include "bulletcam/follow.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/Scene.h"
#include "scenes/GameStatics.h"

namespace bulletcam_test {

ProbeScene::ProbeScene(bool withDetector)
    : manager(test->activeScene().CreateObject("GameControls").AddComponent<core::TimeManager>()),
      bullet(test->activeScene().CreateObject("Bullet")) {
  scenes::ResetGameStatics();  // each case of a table starts as a fresh run does
  if (withDetector) {
    auto& detector = test->activeScene()
                         .CreateObject("BulletDetector")
                         .AddComponent<bulletcam::bulletDetector>();
    detector.time = manager;
  }
  test.Frames(1, 0.0);  // first frames' hooks, no physics step yet
  bulletcam::follow::followChk = true;
}

platform::GameObject& ProbeScene::Place(Ahead what, float distance, const std::string& name) {
  platform::GameObject& box = test->activeScene().CreateObject(name);
  box.transform().SetPosition({0.0f, 0.0f, distance + 0.5f});
  box.AddComponent<platform::BoxCollider>();
  if (what == Ahead::Target) box.AddComponent<bulletcam::AS_BulletHiter>();
  return box;
}

void ProbeScene::Step() {
  const platform::Time& time = test->time();
  test.Frames(1, time.fixedDeltaTime() / time.timeScale());
}

}  // namespace bulletcam_test
