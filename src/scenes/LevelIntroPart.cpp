#include "scenes/LevelIntroPart.h"

#include <string>

namespace scenes {

namespace {

using platform::GameObject;
using platform::Scene;

GameObject& InactiveChild(Scene& scene, std::string name, GameObject& parent) {
  GameObject& object = scene.CreateObject(std::move(name), &parent.transform());
  object.SetActive(false);
  return object;
}

}  // namespace

LevelIntroPart BuildLevelIntroPart(Scene& scene, GameObject& intro, int dummies) {
  LevelIntroPart part;
  GameObject& camera = InactiveChild(scene, "IntroCam", intro);
  part.camera = &camera.AddComponent<platform::Camera>();
  part.follow = &camera.AddComponent<levels::SmoothFollow>();
  for (int k = 0; k < dummies; ++k) {
    platform::Transform& dummy =
        InactiveChild(scene, "CamDummy" + std::to_string(k), intro).transform();
    dummy.SetPosition({5.0f * k, 2.0f, -10.0f});
    dummy.SetEulerAngles({0.0f, 40.0f * k, 0.0f});
    part.dummies.push_back(&dummy);
  }
  part.shown = &InactiveChild(scene, "IntroShow", intro);
  return part;
}

levels::LevelIntro& AddLevelIntro(GameObject& intro, const LevelIntroPart& part,
                                  std::span<const float> dummyDelays, float delay) {
  auto& sequence = intro.AddComponent<levels::LevelIntro>();
  sequence.Cam = part.camera;
  sequence.ToEnable.push_back(part.shown);
  for (std::size_t k = 0; k < part.dummies.size(); ++k) {
    sequence.CamDummies.push_back({*part.dummies[k], k < dummyDelays.size() ? dummyDelays[k] : 0});
  }
  sequence.delay = delay;
  return sequence;
}

levels::LevelIntroEdit& AddLevelIntroEdit(GameObject& intro, const LevelIntroPart& part,
                                          platform::Camera& mainCamera, float delay) {
  auto& plain = intro.AddComponent<levels::LevelIntroEdit>();
  plain.MainCam = mainCamera;
  plain.Cam = part.camera;
  plain.CamScript = part.follow;
  plain.ToEnable.push_back(part.shown);
  for (platform::Transform* dummy : part.dummies) plain.CamDummies.push_back({{*dummy, 0}});
  plain.delay = delay;
  return plain;
}

}  // namespace scenes
