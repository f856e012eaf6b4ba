#pragma once

#include <span>
#include <vector>

#include "levels/LevelIntro.h"
#include "levels/LevelIntroEdit.h"
#include "levels/SmoothFollow.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace scenes {

/// A level intro's pieces under its intro object, all inactive until the
/// intro shows them: the intro camera "IntroCam" with its follow camera, the
/// camera dummies "CamDummy<k>" (dummy k at (5 k, 2, -10) turned 40 k degrees
/// about Y) and one intro-only object "IntroShow".
struct LevelIntroPart {
  platform::Camera* camera = nullptr;
  levels::SmoothFollow* follow = nullptr;
  std::vector<platform::Transform*> dummies;
  platform::GameObject* shown = nullptr;
};

LevelIntroPart BuildLevelIntroPart(platform::Scene& scene, platform::GameObject& intro,
                                   int dummies);

/// The sequenced intro on `intro`: dummy k stays `dummyDelays[k]` seconds
/// (dummies past the list stay 0 s).
levels::LevelIntro& AddLevelIntro(platform::GameObject& intro, const LevelIntroPart& part,
                                  std::span<const float> dummyDelays, float delay);

/// The plain intro on `intro`, replacing `mainCamera` for `delay` seconds.
levels::LevelIntroEdit& AddLevelIntroEdit(platform::GameObject& intro, const LevelIntroPart& part,
                                          platform::Camera& mainCamera, float delay);

}  // namespace scenes
